// The Linux desktop: a GTK 3 window holding a WebKitGTK web-view.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "gobject_ptr.h"
#include "secret_store.h"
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
// large, so the window gets a set of smaller copies to pick from. Each copy
// is scaled from the one before it, which reads far fewer pixels than
// scaling every one from the full logo.
std::vector<GObjectPtr<GdkPixbuf>> icon_sizes(const std::string& png) {
    std::vector<GObjectPtr<GdkPixbuf>> sizes;
    auto source = pixbuf_from_png(png);
    for (int size : {256, 128, 64, 48, 32, 16}) {
        if (!source) break;
        GObjectPtr<GdkPixbuf> copy(gdk_pixbuf_scale_simple(source.get(), size, size, GDK_INTERP_BILINEAR));
        if (!copy) break;
        source.reset(GDK_PIXBUF(g_object_ref(copy.get())));
        sizes.push_back(std::move(copy));
    }
    return sizes;
}

// Expanding, decoding and scaling the logo takes about a tenth of a second:
// it runs on a worker thread so the event loop is free to serve the page
// meanwhile, and the icon is set when it is ready. The task holds a reference
// to the window, so a window closed before then is simply left alone.
struct IconJob {
    std::function<std::string()> read_png;
    std::vector<GObjectPtr<GdkPixbuf>> sizes;
};

void set_window_icon_soon(GtkWindow* window, const std::function<std::string()>& read_png) {
    if (!read_png) return;
    GObjectPtr<GTask> task(g_task_new(window, nullptr, [](GObject* source, GAsyncResult* result, gpointer) {
        auto* job = static_cast<IconJob*>(g_task_propagate_pointer(G_TASK(result), nullptr));
        if (!job) return;
        std::unique_ptr<IconJob> owned(job);
        GList* list = nullptr;
        for (auto& size : owned->sizes) list = g_list_append(list, size.get());
        if (list) gtk_window_set_icon_list(GTK_WINDOW(source), list);
        g_list_free(list);
    }, nullptr));
    auto job = std::make_unique<IconJob>();
    job->read_png = read_png;
    g_task_set_task_data(task.get(), job.release(), [](gpointer p) { delete static_cast<IconJob*>(p); });
    g_task_run_in_thread(task.get(), [](GTask* t, gpointer, gpointer data, GCancellable*) {
        auto* input = static_cast<IconJob*>(data);
        auto done = std::make_unique<IconJob>();
        done->sizes = icon_sizes(input->read_png());
        g_task_return_pointer(t, done.release(), [](gpointer p) { delete static_cast<IconJob*>(p); });
    });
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

    CredentialStore* credentials() override { return keyring_.get(); }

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
        set_window_icon_soon(session.window, setup.icon_png);
        gtk_widget_show_all(window);
        gtk_main();
        finish_waiting_commands(session);
    }

private:
    std::unique_ptr<CredentialStore> keyring_ = create_secret_service_store();
};

} // namespace

std::unique_ptr<Platform> create_platform() { return std::make_unique<GtkPlatform>(); }

} // namespace kalvira
