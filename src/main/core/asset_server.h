#pragma once
// Turns a request path into the answer for it, the same way for the window
// and for the loopback development server.
#include <optional>
#include <string>
#include <string_view>

#include "asset_table.h"

namespace kalvira {

inline constexpr std::string_view kAssetBasePath = "/app/kvr-d9e4c1/";
inline constexpr std::string_view kStartPath = "/app/kvr-d9e4c1/index.html";

struct AssetReply {
    int status = 404;       // 200, 404, 405, or 500 when a stored file cannot be expanded
    std::string mime;       // MIME type of body
    std::string body;       // expanded bytes, or the failure text
};

// The key that answers `path`, trying in order: the path without one trailing
// "/" (an empty path meaning "/index.html"), path + ".html", path +
// "/index.html", then "/index.html". Null when none exists.
const AssetEntry* resolve_asset(const AssetTable& table, std::string_view path);

AssetReply serve_asset(const AssetTable& table, std::string_view path);

// The assets are read-only: only GET and HEAD are answered with a file; any
// other method gets `method_not_allowed()`.
bool is_read_method(std::string_view method);
AssetReply method_not_allowed();

// The path part of a request target: query and fragment dropped, %XX decoded.
// Nothing when the escapes are malformed or decode to a NUL byte, or the
// target holds a NUL byte itself.
std::optional<std::string> request_path_of(std::string_view target);

} // namespace kalvira
