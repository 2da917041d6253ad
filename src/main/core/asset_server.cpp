#include "asset_server.h"

#include <array>
#include <optional>

#include "brotli_expand.h"
#include "mime.h"

namespace kalvira {

const AssetEntry* resolve_asset(const AssetTable& table, std::string_view path) {
    std::string base(path);
    if (!base.empty() && base.back() == '/') base.pop_back();
    const std::array<std::string, 4> candidates{
        base.empty() ? std::string("/index.html") : base,
        base + ".html",
        base + "/index.html",
        std::string("/index.html"),
    };
    for (const auto& key : candidates)
        if (const auto* entry = table.find(key)) return entry;
    return nullptr;
}

AssetReply serve_asset(const AssetTable& table, std::string_view path) {
    const auto* entry = resolve_asset(table, path);
    if (!entry) return {404, "text/plain", "asset not found: " + std::string(path)};
    auto expanded = brotli_expand(table.compressed(*entry), entry->expanded_size);
    if (!expanded) return {500, "text/plain", "asset unreadable: " + std::string(entry->key)};
    std::string mime(mime_type_for(entry->key, *expanded));
    return {200, std::move(mime), std::move(*expanded)};
}

std::optional<std::string> request_path_of(std::string_view target) {
    auto end = target.find_first_of("?#");
    if (end != std::string_view::npos) target = target.substr(0, end);
    // A raw NUL (only a hand-made request can carry one) counts like an
    // escaped one.
    if (target.find('\0') != std::string_view::npos) return std::nullopt;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(target.size());
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (target[i] != '%') {
            out.push_back(target[i]);
            continue;
        }
        if (i + 2 >= target.size()) return std::nullopt;
        int hi = hex(target[i + 1]), lo = hex(target[i + 2]);
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return out;
}

bool is_read_method(std::string_view method) {
    return method == "GET" || method == "HEAD";
}

AssetReply method_not_allowed() {
    return {405, "text/plain", "method not allowed"};
}

} // namespace kalvira
