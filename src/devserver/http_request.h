#pragma once
// The small slice of HTTP/1.1 the development server needs.
#include <optional>
#include <string>
#include <string_view>

namespace kalvira::devserver {

struct RequestHead {
    std::string method;
    std::string target;
    bool keep_alive = true;
};

// Parses the request line and headers (everything before the blank line).
std::optional<RequestHead> parse_request_head(std::string_view head);

std::string status_text(int status);

std::string response_head(int status, std::string_view mime, std::size_t length, bool keep_alive);

} // namespace kalvira::devserver
