#pragma once
#include <string>
#include <string_view>

namespace kalvira {

inline constexpr std::string_view kOnlyHttpMessage = "solo URL http/https";

// The one check open_external makes: an exact, case-sensitive "https://" or
// "http://" prefix.
bool is_openable_external_url(std::string_view url);

// Where a navigation request of the web-view may go.
enum class NavigationVerdict {
    Allow,          // stays on the asset origin
    OpenExternally, // http/https: handed to the system browser
    Refuse,         // anything else
};

// `asset_origin` is "scheme://host" of the asset origin. Blobs the page made
// (its downloads) and the empty documents of frames stay inside too.
NavigationVerdict classify_navigation(std::string_view url, std::string_view asset_origin);

// True when `url` lies on the asset origin (exact origin, then "/" or end).
bool is_on_asset_origin(std::string_view url, std::string_view asset_origin);

} // namespace kalvira
