#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kalvira {

inline constexpr std::string_view kOnlyHttpMessage = "solo URL http/https";

// The address to hand to the system browser, or nothing. Only an absolute
// address with the exact prefix "https://" or "http://", a host and no user
// part, well formed, free of control characters, white space and the
// invisible characters that reorder text (which could make one address
// read as another); an international host is given in ASCII (punycode), so
// the browser shows what will really be opened.
std::optional<std::string> external_url_to_open(std::string_view url);

// How a navigation of the web-view was asked for.
enum class NavigationCause {
    UserLink,  // the user activated a link in the page
    NewWindow, // window.open, or a link to another window
    Other,     // a script, a form, a frame, a redirect, a reload
};

// Where a navigation request of the web-view may go.
enum class NavigationVerdict {
    Allow,          // an existing file of the asset origin, or a blob the page made
    OpenExternally, // handed to the system browser
    Refuse,         // anything else
};

struct NavigationDecision {
    NavigationVerdict verdict = NavigationVerdict::Refuse;
    std::string external_url; // with OpenExternally: the address to open
};

// `asset_origin` is "scheme://host" of the asset origin; `asset_exists`
// tells whether a request path names a file of the asset table. The page
// never leaves its own files: empty documents, other origins and missing
// files are refused. Only a link the user activated, or a new window
// (which the page opens only for external links), reaches the system
// browser, and only with an address external_url_to_open accepts.
NavigationDecision decide_navigation(std::string_view url, std::string_view asset_origin, NavigationCause cause,
                                     const std::function<bool(std::string_view path)>& asset_exists);

// True when `url` lies on the asset origin (exact origin, then "/" or end).
bool is_on_asset_origin(std::string_view url, std::string_view asset_origin);

} // namespace kalvira
