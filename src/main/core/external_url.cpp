#include "external_url.h"

namespace kalvira {

bool is_openable_external_url(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

bool is_on_asset_origin(std::string_view url, std::string_view asset_origin) {
    if (!url.starts_with(asset_origin)) return false;
    auto rest = url.substr(asset_origin.size());
    return rest.empty() || rest.front() == '/';
}

NavigationVerdict classify_navigation(std::string_view url, std::string_view asset_origin) {
    if (is_on_asset_origin(url, asset_origin)) return NavigationVerdict::Allow;
    if (url.starts_with("blob:") && is_on_asset_origin(url.substr(5), asset_origin))
        return NavigationVerdict::Allow;
    if (url == "about:blank" || url == "about:srcdoc") return NavigationVerdict::Allow;
    if (is_openable_external_url(url)) return NavigationVerdict::OpenExternally;
    return NavigationVerdict::Refuse;
}

} // namespace kalvira
