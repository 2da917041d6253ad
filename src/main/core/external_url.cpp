#include "external_url.h"

#include <glib.h>

#include <memory>

#include "asset_server.h"

namespace kalvira {
namespace {

struct GFreeDeleter {
    void operator()(gchar* p) const { g_free(p); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

struct GUriDeleter {
    void operator()(GUri* uri) const { g_uri_unref(uri); }
};
using GUriPtr = std::unique_ptr<GUri, GUriDeleter>;

// Characters that change how the text around them is ordered or shown.
bool is_bidi_format(gunichar c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool has_only_visible_characters(const std::string& text) {
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return false;
    for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
        gunichar c = g_utf8_get_char(p);
        if (c <= 0x20 || (c >= 0x7F && c <= 0x9F) || is_bidi_format(c)) return false;
    }
    return true;
}

// Letters, digits, dots and hyphens, or an IPv6 address: what is left of a
// host once escapes are decoded must still be a host name.
bool is_host_name(std::string_view host) {
    if (host.empty()) return false;
    if (g_hostname_is_ip_address(std::string(host).c_str())) return true;
    for (char c : host)
        if (!g_ascii_isalnum(c) && c != '.' && c != '-') return false;
    return host.front() != '.' && host.front() != '-';
}

} // namespace

std::optional<std::string> external_url_to_open(std::string_view url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) return std::nullopt;
    std::string text(url);
    if (text.find('\0') != std::string::npos || !has_only_visible_characters(text)) return std::nullopt;
    GUriPtr parsed(g_uri_parse(text.c_str(), G_URI_FLAGS_ENCODED, nullptr));
    if (!parsed) return std::nullopt;
    const char* host = g_uri_get_host(parsed.get());
    if (!host || !*host || g_uri_get_userinfo(parsed.get()))
        return std::nullopt;
    GText ascii(g_hostname_to_ascii(host));
    if (!ascii || !is_host_name(ascii.get())) return std::nullopt;
    GUriPtr built(g_uri_build(G_URI_FLAGS_ENCODED, g_uri_get_scheme(parsed.get()), nullptr, ascii.get(),
                              g_uri_get_port(parsed.get()), g_uri_get_path(parsed.get()),
                              g_uri_get_query(parsed.get()), g_uri_get_fragment(parsed.get())));
    GText out(g_uri_to_string(built.get()));
    return std::string(out.get());
}

bool is_on_asset_origin(std::string_view url, std::string_view asset_origin) {
    if (!url.starts_with(asset_origin)) return false;
    auto rest = url.substr(asset_origin.size());
    return rest.empty() || rest.front() == '/';
}

NavigationDecision decide_navigation(std::string_view url, std::string_view asset_origin, NavigationCause cause,
                                     const std::function<bool(std::string_view path)>& asset_exists) {
    if (is_on_asset_origin(url, asset_origin)) {
        auto path = request_path_of(url.substr(asset_origin.size()));
        bool exists = path && !path->empty() && asset_exists(*path);
        return {exists ? NavigationVerdict::Allow : NavigationVerdict::Refuse, {}};
    }
    // Files the page hands out (backups) open as blobs and are saved.
    if (url.starts_with("blob:") && is_on_asset_origin(url.substr(5), asset_origin))
        return {NavigationVerdict::Allow, {}};
    if (cause == NavigationCause::Other) return {};
    if (auto external = external_url_to_open(url)) return {NavigationVerdict::OpenExternally, std::move(*external)};
    return {};
}

} // namespace kalvira
