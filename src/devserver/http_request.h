#pragma once
// The small slice of HTTP/1.1 the development server needs.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kalvira::devserver {

struct RequestHead {
    std::string method;
    std::string target;
    bool keep_alive = true;
    // The request says a body follows. The server reads none, so it answers
    // and closes rather than take the body for the next request.
    bool has_body = false;
};

// Parses the request line and headers (everything before the blank line).
// Lines may end in CR LF or in a bare LF.
std::optional<RequestHead> parse_request_head(std::string_view head);

// Where the head ends in `buffer`: the offset of the first byte after the
// blank line, or npos while it is still incomplete.
std::size_t head_end(std::string_view buffer);

// True once the first line of `buffer` is complete and cannot start a
// request: the server answers at once instead of waiting for more.
bool request_line_is_bad(std::string_view buffer);

std::string status_text(int status);

std::string response_head(int status, std::string_view mime, std::size_t length, bool keep_alive);

} // namespace kalvira::devserver
