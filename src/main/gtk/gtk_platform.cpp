// The Linux desktop: a GTK 3 window holding a WebKitGTK web-view.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtk/gtk.h>

#include <random>
#include <vector>

#include "gobject_ptr.h"
#include "web_view.h"

namespace kalvira {
namespace {

std::string random_token() {
    std::random_device device;
    std::string token;
    const char* hex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) token.push_back(hex[device() % 16]);
    return token;
}

GObjectPtr<GdkPixbuf> pixbuf_from_png(const std::string& png) {
    if (png.empty()) return nullptr;
    GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type("png", nullptr));
    if (!loader) return nullptr;
    bool ok = gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(png.data()),
                                      png.size(), nullptr);
    ok = gdk_pixbuf_loader_close(loader.get(), nullptr) && ok;
    GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    return GObjectPtr<GdkPixbuf>(pixbuf ? GDK_PIXBUF(g_object_ref(pixbuf)) : nullptr);
}

// The logo is 1024 pixels square; X servers refuse an icon property that
// large, so the window gets a set of smaller copies to pick from.
void set_window_icon(GtkWindow* window, const std::string& png) {
    auto logo = pixbuf_from_png(png);
    if (!logo) return;
    std::vector<GObjectPtr<GdkPixbuf>> sizes;
    GList* list = nullptr;
    for (int size : {256, 128, 64, 48, 32, 16}) {
        sizes.emplace_back(gdk_pixbuf_scale_simple(logo.get(), size, size, GDK_INTERP_BILINEAR));
        if (sizes.back()) list = g_list_append(list, sizes.back().get());
    }
    gtk_window_set_icon_list(window, list);
    g_list_free(list);
}

class GtkPlatform final : public Platform {
public:
    GtkPlatform() {
        g_set_prgname(std::string(kAppIdentifier).c_str());
        g_set_application_name(std::string(kProductName).c_str());
        if (!gtk_init_check(nullptr, nullptr)) throw StartupError("cannot open the display");
    }

    std::string open_url(std::string_view url) override {
        GError* raw = nullptr;
        const std::string target(url);
        // Spawns the desktop's handler and returns; the browser is not awaited.
        if (g_app_info_launch_default_for_uri(target.c_str(), nullptr, &raw)) return {};
        GErrorPtr error(raw);
        return error ? error->message : "the address could not be opened";
    }

    void run(const HostSetup& setup) override {
        WebSession session;
        session.setup = &setup;
        session.platform = this;
        session.origin = std::string(kAssetScheme) + "://" + std::string(kAssetHost);
        session.token = random_token();

        GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        session.window = GTK_WINDOW(window);
        gtk_widget_set_name(window, std::string(setup.window.label).c_str());
        gtk_window_set_role(session.window, std::string(setup.window.label).c_str());
        gtk_window_set_title(session.window, std::string(setup.window.title).c_str());
        gtk_window_set_default_size(session.window, setup.window.width, setup.window.height);
        GdkGeometry limits{};
        limits.min_width = setup.window.min_width;
        limits.min_height = setup.window.min_height;
        gtk_window_set_geometry_hints(session.window, nullptr, &limits, GDK_HINT_MIN_SIZE);
        g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

        GtkWidget* view;
        try {
            view = create_web_view(session);
        } catch (...) {
            gtk_widget_destroy(window);
            throw;
        }
        gtk_container_add(GTK_CONTAINER(window), view);
        const std::string start = session.origin + std::string(kStartPath);
        webkit_web_view_load_uri(session.view, start.c_str());
        gtk_widget_grab_focus(view);
        // Decoding and scaling the logo takes a while; the page process is
        // already starting by now.
        set_window_icon(session.window, setup.icon_png);
        gtk_widget_show_all(window);
        gtk_main();
    }
};

} // namespace

std::unique_ptr<Platform> create_platform() { return std::make_unique<GtkPlatform>(); }

} // namespace kalvira
