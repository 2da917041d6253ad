// The floor the benchmark measures the window against: a GTK window with one
// web-view, the window's engine settings, a persistent profile and the same
// custom scheme, loading a one-line page from memory. Nothing else: no
// bridge, no icon, no policy handlers.
//
// With asset paths as arguments ("data/core/map.json" ...) the page instead
// fetches those files from the embedded asset table, all at once, and parses
// each as JSON: the least any page needs to read the same files.
//
// Prints one JSON line once the page is done and has finished loading:
//   {"time_origin": <the page's navigation start, ms since the epoch>,
//    "page_done_ms": <when its script finished, ms after navigation start>,
//    "load_finished": <wall clock, ms since the epoch>}
// then keeps the window open until it is closed.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/asset_server.h"
#include "core/host_identity.h"
#include "gtk/gobject_ptr.h"
#include "gtk/web_view.h"

namespace {

using kalvira::GObjectPtr;

constexpr std::string_view kPagePath = "/app/kvr-d9e4c1/bare.html";

// The title carries "<navigation start> <ms to done>" back to the host.
std::string page_for(const std::vector<std::string>& files) {
    const std::string head = "<!doctype html><meta charset=\"utf-8\"><title>-</title><script>";
    const std::string done = "document.title = performance.timeOrigin + ' ' + performance.now();";
    if (files.empty()) return head + done + "</script><p>Kalvira</p>";
    return head + "Promise.all(" + nlohmann::json(files).dump() +
           ".map((p) => fetch(p).then((r) => r.text()).then((t) => JSON.parse(t)).catch(() => null)))"
           ".then(() => { " + done + " });</script><p>Kalvira</p>";
}

struct Bare {
    std::string page;
    bool serve_files = false;
    gint64 load_finished_ms = 0;
    std::string title;
    bool printed = false;
};

void on_request(WebKitURISchemeRequest* request, gpointer data) {
    auto& bare = *static_cast<Bare*>(data);
    const char* raw = webkit_uri_scheme_request_get_path(request);
    const std::string_view path = raw ? raw : "";
    kalvira::AssetReply reply{200, "text/html", bare.page};
    if (path != kPagePath)
        reply = bare.serve_files ? kalvira::serve_asset(kalvira::embedded_assets(), path)
                                 : kalvira::AssetReply{404, "text/plain", "asset not found"};
    auto* body = new std::string(std::move(reply.body));
    GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                               [](gpointer p) { delete static_cast<std::string*>(p); },
                                               body);
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
    GObjectPtr<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(bytes))));
    g_bytes_unref(bytes);
    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(reply.status), nullptr);
    webkit_uri_scheme_response_set_content_type(response.get(), reply.mime.c_str());
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// Printed once both the load has finished and the title has arrived,
// whichever comes last.
void print_when_complete(Bare& bare) {
    if (bare.printed || bare.load_finished_ms == 0 || bare.title.empty()) return;
    bare.printed = true;
    const auto space = bare.title.find(' ');
    std::printf("{\"time_origin\":%s,\"page_done_ms\":%s,\"load_finished\":%lld}\n",
                bare.title.substr(0, space).c_str(), bare.title.substr(space + 1).c_str(),
                static_cast<long long>(bare.load_finished_ms));
    std::fflush(stdout);
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    auto& bare = *static_cast<Bare*>(data);
    bare.load_finished_ms = g_get_real_time() / 1000;
    print_when_complete(bare);
}

void on_title(WebKitWebView* view, GParamSpec*, gpointer data) {
    auto& bare = *static_cast<Bare*>(data);
    const char* title = webkit_web_view_get_title(view);
    if (!title || !g_ascii_isdigit(*title) || !std::strchr(title, ' ')) return;
    bare.title = title;
    print_when_complete(bare);
}

std::string profile_dir(const char* base) {
    kalvira::GCharPtr dir(g_build_filename(
        base, (std::string(kalvira::kAppIdentifier) + ".bare").c_str(), nullptr));
    g_mkdir_with_parents(dir.get(), 0700);
    return dir.get();
}

} // namespace

int main(int argc, char** argv) {
    Bare bare;
    bare.page = page_for(std::vector<std::string>(argv + 1, argv + argc));
    bare.serve_files = argc > 1;
    g_set_prgname("kalvira-bare");
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const kalvira::WindowSettings settings;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), std::string(settings.title).c_str());
    gtk_window_set_default_size(GTK_WINDOW(window), settings.width, settings.height);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    const std::string data_dir = profile_dir(g_get_user_data_dir());
    const std::string cache_dir = profile_dir(g_get_user_cache_dir());
    GObjectPtr<WebKitWebsiteDataManager> data_manager(webkit_website_data_manager_new(
        "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr));
    auto context = kalvira::new_web_context(data_manager.get());
    const std::string scheme(kalvira::kAssetScheme);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context.get());
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
    webkit_web_context_register_uri_scheme(context.get(), scheme.c_str(), on_request, &bare, nullptr);

    auto web_settings = kalvira::new_web_view_settings();
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW,
                                              "web-context", context.get(),
                                              "settings", web_settings.get(),
                                              nullptr));
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), &bare);
    g_signal_connect(view, "notify::title", G_CALLBACK(on_title), &bare);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    const std::string start = scheme + "://" + std::string(kalvira::kAssetHost) + std::string(kPagePath);
    webkit_web_view_load_uri(view, start.c_str());
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
