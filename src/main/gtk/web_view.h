#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "gobject_ptr.h"
#include "platform.h"

namespace kalvira {

// Everything the web-view's signal handlers need; lives as long as the window.
struct WebSession {
    const HostSetup* setup = nullptr;
    Platform* platform = nullptr;
    std::string origin;   // "kalvira://app.kalvira"
    std::string token;    // proves a bridge call comes from the bridge script
    GtkWindow* window = nullptr;
    WebKitWebView* view = nullptr;
    gint64 last_reload_us = 0; // when a crashed page was last reloaded
    GThreadPool* waiting_commands = nullptr; // one worker: commands that may wait, in arrival order
};

// The engine settings of the window's web-view (also used by the bare
// web-view the benchmark measures the window against).
GObjectPtr<WebKitSettings> new_web_view_settings();

// The web engine context over `data_manager`, with the window's cache and
// memory settings (also used by the bare web-view).
GObjectPtr<WebKitWebContext> new_web_context(WebKitWebsiteDataManager* data_manager);

// The web-view with its persistent profile, the asset scheme, the command
// bridge and the navigation, permission and download rules. Throws
// StartupError when the profile folder cannot be created.
GtkWidget* create_web_view(WebSession& session);

// After the event loop has ended: drops the commands not yet started and waits
// for the one running, so none outlives the session.
void finish_waiting_commands(WebSession& session);

} // namespace kalvira
