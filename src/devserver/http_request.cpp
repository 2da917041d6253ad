#include "http_request.h"

#include <algorithm>
#include <cctype>

namespace kalvira::devserver {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

} // namespace

namespace {

// The next line of `rest` without its CR LF or LF; `rest` moves past it.
std::string_view next_line(std::string_view& rest) {
    auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::optional<RequestHead> parse_request_line(std::string_view line) {
    auto sp1 = line.find(' ');
    if (sp1 == std::string_view::npos) return std::nullopt;
    auto sp2 = line.find(' ', sp1 + 1);
    if (sp2 == std::string_view::npos) return std::nullopt;
    RequestHead req{std::string(line.substr(0, sp1)), std::string(line.substr(sp1 + 1, sp2 - sp1 - 1))};
    std::string_view version = line.substr(sp2 + 1);
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return std::nullopt;
    req.keep_alive = version != "HTTP/1.0";
    if (req.method.empty() || req.target.empty() || req.target.front() != '/') return std::nullopt;
    return req;
}

} // namespace

std::optional<RequestHead> parse_request_head(std::string_view head) {
    std::string_view rest = head;
    auto req = parse_request_line(next_line(rest));
    if (!req) return std::nullopt;
    while (!rest.empty()) {
        std::string_view header = next_line(rest);
        auto colon = header.find(':');
        if (colon == std::string_view::npos) continue;
        auto name = lower(trim(header.substr(0, colon)));
        auto value = lower(trim(header.substr(colon + 1)));
        if (name == "connection") {
            if (value == "close") req->keep_alive = false;
            if (value == "keep-alive") req->keep_alive = true;
        } else if (name == "transfer-encoding" || (name == "content-length" && value != "0")) {
            req->has_body = true;
        }
    }
    return req;
}

std::size_t head_end(std::string_view buffer) {
    for (std::size_t at = buffer.find('\n'); at != std::string_view::npos; at = buffer.find('\n', at + 1)) {
        std::size_t next = at + 1;
        if (next < buffer.size() && buffer[next] == '\r') ++next;
        if (next < buffer.size() && buffer[next] == '\n') return next + 1;
    }
    return std::string_view::npos;
}

bool request_line_is_bad(std::string_view buffer) {
    if (buffer.find('\n') == std::string_view::npos) return false;
    return !parse_request_line(next_line(buffer));
}

std::string status_text(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    default: return "Internal Server Error";
    }
}

std::string response_head(int status, std::string_view mime, std::size_t length, bool keep_alive) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + status_text(status) + "\r\n";
    head += "Content-Type: " + std::string(mime) + "\r\n";
    head += "Content-Length: " + std::to_string(length) + "\r\n";
    // Every build changes the files behind the same addresses.
    head += "Cache-Control: no-store\r\n";
    head += keep_alive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    head += "\r\n";
    return head;
}

} // namespace kalvira::devserver
