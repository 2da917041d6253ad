#include "mime.h"

#include <array>
#include <utility>

namespace kalvira {
namespace {

bool starts_with_bytes(std::string_view content, std::string_view magic) {
    return content.substr(0, magic.size()) == magic;
}

std::string_view extension_of(std::string_view path) {
    auto slash = path.rfind('/');
    auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view type_from_signature(std::string_view c) {
    using namespace std::string_view_literals;
    if (starts_with_bytes(c, "\x89PNG\r\n\x1a\n"sv)) return "image/png";
    if (starts_with_bytes(c, "\0\0\1\0"sv) && c.size() >= 6) return "image/x-icon";
    if (starts_with_bytes(c, "\x1f\x8b"sv)) return "application/gzip";
    if (starts_with_bytes(c, "\0asm"sv)) return "application/wasm";
    if (starts_with_bytes(c, "\xff\xd8\xff"sv)) return "image/jpeg";
    if (starts_with_bytes(c, "GIF87a"sv) || starts_with_bytes(c, "GIF89a"sv)) return "image/gif";
    if (c.size() >= 12 && starts_with_bytes(c, "RIFF"sv) && c.substr(8, 4) == "WEBP"sv)
        return "image/webp";
    if (starts_with_bytes(c, "%PDF-"sv)) return "application/pdf";
    if (starts_with_bytes(c, "PK\3\4"sv)) return "application/zip";
    if (starts_with_bytes(c, "wOF2"sv)) return "font/woff2";
    if (starts_with_bytes(c, "wOFF"sv)) return "font/woff";
    return {};
}

// The engine compiles a module while it downloads only when it is served as
// application/wasm; the OCR language data is gzip that the page unpacks
// itself, so it must not be labelled as an encoding of something else.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kByExtension{{
    {"html", "text/html"},
    {"htm", "text/html"},
    {"css", "text/css"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"json", "application/json"},
    {"csv", "text/csv"},
    {"txt", "text/plain"},
    {"ico", "image/x-icon"},
    {"svg", "image/svg+xml"},
    {"wasm", "application/wasm"},
    {"gz", "application/gzip"},
}};

} // namespace

std::string_view mime_type_for(std::string_view path, std::string_view content) {
    auto ext = extension_of(path);
    if (equals_ignoring_case(ext, "svg")) return "image/svg+xml";
    if (auto sig = type_from_signature(content); !sig.empty()) return sig;
    for (const auto& [e, type] : kByExtension)
        if (equals_ignoring_case(ext, e)) return type;
    return "application/octet-stream";
}

} // namespace kalvira
