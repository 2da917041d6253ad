#include "web_view.h"

#include <glib/gstdio.h>
#include <libsoup/soup.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>

#include "bridge_script.h"
#include "core/external_url.h"
#include "core/permissions.h"
#include "gobject_ptr.h"

namespace kalvira {
namespace {

std::string user_dir(const char* base) {
    GCharPtr dir(g_build_filename(base, std::string(kAppIdentifier).c_str(), nullptr));
    if (g_mkdir_with_parents(dir.get(), 0700) != 0)
        throw StartupError(std::string("cannot create the profile folder ") + dir.get());
    return dir.get();
}

// --- asset scheme -----------------------------------------------------------

void finish_with(WebKitURISchemeRequest* request, AssetReply reply) {
    auto* body = new std::string(std::move(reply.body));
    GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                               [](gpointer p) { delete static_cast<std::string*>(p); },
                                               body);
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
    gsize length = g_bytes_get_size(bytes);
    g_bytes_unref(bytes);

    GObjectPtr<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(length)));
    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(reply.status), nullptr);
    webkit_uri_scheme_response_set_content_type(response.get(), reply.mime.c_str());
    // The engine's module compiler insists on an explicit Content-Type header.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", reply.mime.c_str());
    soup_message_headers_append(headers, "Cache-Control", "no-cache");
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void on_asset_request(WebKitURISchemeRequest* request, gpointer data) {
    auto& session = *static_cast<WebSession*>(data);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    const char* raw_path = webkit_uri_scheme_request_get_path(request);
    std::string shown = raw_path ? raw_path : "";
    auto path = request_path_of(shown);
    if (!uri || !is_on_asset_origin(uri, session.origin) || !path) {
        finish_with(request, {404, "text/plain", "asset not found: " + shown});
        return;
    }
    // The page only ever reads its files; a form or script that posts to
    // the asset origin must not be answered as if a file had taken it.
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    if (method && !is_read_method(method)) {
        finish_with(request, method_not_allowed());
        return;
    }
    finish_with(request, session.setup->serve_asset(*path));
}

// --- command bridge ---------------------------------------------------------

void answer(WebKitScriptMessageReply* reply, JSCContext* context, const CommandOutcome& outcome) {
    if (!outcome.ok) {
        webkit_script_message_reply_return_error_message(reply, outcome.error.c_str());
        return;
    }
    GObjectPtr<JSCValue> value(outcome.reply.empty() ? jsc_value_new_undefined(context)
                                                     : jsc_value_new_from_json(context, outcome.reply.c_str()));
    webkit_script_message_reply_return_value(reply, value.get());
}

// A command that may wait (the keyring) runs on the session's worker so the
// window stays responsive; its answer is given back on the event loop.
struct WaitingCommand {
    WebSession* session;
    std::string name;
    nlohmann::json args;
    WebKitScriptMessageReply* reply;
    JSCContext* context;
    CommandOutcome outcome;
};

void drop_waiting_command(gpointer data) {
    auto* job = static_cast<WaitingCommand*>(data);
    webkit_script_message_reply_unref(job->reply);
    g_object_unref(job->context);
    delete job;
}

GThreadPool* waiting_pool(WebSession& session) {
    if (!session.waiting_commands) {
        session.waiting_commands = g_thread_pool_new_full(
            [](gpointer data, gpointer) {
                auto* job = static_cast<WaitingCommand*>(data);
                job->outcome = job->session->setup->run_command(job->name, job->args);
                g_idle_add_full(G_PRIORITY_DEFAULT, [](gpointer done) {
                    auto* finished = static_cast<WaitingCommand*>(done);
                    answer(finished->reply, finished->context, finished->outcome);
                    return G_SOURCE_REMOVE;
                }, job, drop_waiting_command);
            },
            nullptr, drop_waiting_command, 1, FALSE, nullptr);
    }
    return session.waiting_commands;
}

gboolean on_bridge_message(WebKitUserContentManager*, JSCValue* value,
                           WebKitScriptMessageReply* reply, gpointer data) {
    auto& session = *static_cast<WebSession*>(data);
    auto reject = [reply](const std::string& text) {
        webkit_script_message_reply_return_error_message(reply, text.c_str());
        return TRUE;
    };
    const char* page = webkit_web_view_get_uri(session.view);
    if (!page || !is_on_asset_origin(page, session.origin)) return reject("command refused");

    GCharPtr json(jsc_value_to_json(value, 0));
    auto message = nlohmann::json::parse(json ? json.get() : "", nullptr, false);
    if (!message.is_object() || message.value("token", std::string()) != session.token ||
        !message.contains("name") || !message["name"].is_string())
        return reject("command refused");

    auto name = message["name"].get<std::string>();
    auto args = message.value("args", nlohmann::json::object());
    if (command_may_wait(name)) {
        auto* job = new WaitingCommand{&session, std::move(name), std::move(args),
                                       webkit_script_message_reply_ref(reply),
                                       JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))), {}};
        g_thread_pool_push(waiting_pool(session), job, nullptr);
        return TRUE;
    }
    answer(reply, jsc_value_get_context(value), session.setup->run_command(name, args));
    return TRUE;
}

} // namespace

void finish_waiting_commands(WebSession& session) {
    if (!session.waiting_commands) return;
    g_thread_pool_free(session.waiting_commands, TRUE, TRUE);
    session.waiting_commands = nullptr;
}

namespace {

// --- navigation -------------------------------------------------------------

void open_outside(WebSession& session, const std::string& url) {
    auto outcome = session.setup->run_command("open_external", nlohmann::json{{"url", url}});
    if (!outcome.ok) std::fprintf(stderr, "Kalvira: cannot open %s: %s\n", url.c_str(), outcome.error.c_str());
}

NavigationCause cause_of(WebKitPolicyDecisionType type, WebKitNavigationAction* action) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) return NavigationCause::NewWindow;
    if (webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED &&
        webkit_navigation_action_is_user_gesture(action))
        return NavigationCause::UserLink;
    return NavigationCause::Other;
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer data) {
    auto& session = *static_cast<WebSession*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
        bool blob = uri && g_str_has_prefix(uri, "blob:");
        // A file the page hands out (a backup) must be saved, never shown in
        // place of the application.
        if ((blob && webkit_response_policy_decision_is_main_frame_main_resource(response)) ||
            !webkit_response_policy_decision_is_mime_type_supported(response))
            webkit_policy_decision_download(decision);
        else
            webkit_policy_decision_use(decision);
        return TRUE;
    }

    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (!uri) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    auto verdict = decide_navigation(uri, session.origin, cause_of(type, action), session.setup->has_asset);
    if (verdict.verdict == NavigationVerdict::OpenExternally) open_outside(session, verdict.external_url);
    // There is one window: new-window requests never open a web-view.
    if (verdict.verdict == NavigationVerdict::Allow && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        webkit_policy_decision_use(decision);
    else
        webkit_policy_decision_ignore(decision);
    return TRUE;
}

GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

// Everything the page keeps is already in storage, so a crashed page process
// is best answered by loading the application again instead of a blank window
// (but not in a loop when it crashes straight away).
void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                               gpointer data) {
    auto& session = *static_cast<WebSession*>(data);
    gint64 now = g_get_monotonic_time();
    bool recent = session.last_reload_us != 0 && now - session.last_reload_us < 10 * G_USEC_PER_SEC;
    std::fprintf(stderr, "Kalvira: the page process ended (%d)%s\n", static_cast<int>(reason),
                 recent ? "" : "; reloading");
    if (recent) return;
    session.last_reload_us = now;
    webkit_web_view_reload(view);
}

// --- permissions ------------------------------------------------------------

PermissionRequest describe_permission_request(WebKitPermissionRequest* request, const char* page) {
    PermissionRequest described;
    described.requesting_url = page ? page : "";
    if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) {
        described.kind = PermissionKind::UserMedia;
        described.screen = webkit_user_media_permission_is_for_display_device(
            WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request));
    } else if (WEBKIT_IS_DEVICE_INFO_PERMISSION_REQUEST(request)) {
        described.kind = PermissionKind::DeviceInfo;
    }
    return described;
}

// Requests carry no origin of their own; the page shown is the one asking,
// since the web-view never leaves the asset origin and loads no frames from
// elsewhere.
gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer data) {
    auto& session = *static_cast<WebSession*>(data);
    if (grant_permission(describe_permission_request(request, webkit_web_view_get_uri(view)), session.origin))
        webkit_permission_request_allow(request);
    else
        webkit_permission_request_deny(request);
    return TRUE;
}

// --- downloads --------------------------------------------------------------

gboolean on_decide_destination(WebKitDownload* download, const char* suggested, gpointer data) {
    auto& session = *static_cast<WebSession*>(data);
    GObjectPtr<GtkFileChooserNative> chooser(gtk_file_chooser_native_new(
        "Salva file", session.window, GTK_FILE_CHOOSER_ACTION_SAVE, "_Salva", "_Annulla"));
    auto* files = GTK_FILE_CHOOSER(chooser.get());
    gtk_file_chooser_set_do_overwrite_confirmation(files, TRUE);
    if (const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD))
        gtk_file_chooser_set_current_folder(files, downloads);
    gtk_file_chooser_set_current_name(files, suggested && *suggested ? suggested : "kalvira-file");
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser.get())) != GTK_RESPONSE_ACCEPT) {
        webkit_download_cancel(download);
        return TRUE;
    }
    GCharPtr target(gtk_file_chooser_get_uri(files));
    webkit_download_set_allow_overwrite(download, TRUE); // the dialog already asked
    webkit_download_set_destination(download, target.get());
    return TRUE;
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
    g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), data);
}

// --- window test harness ----------------------------------------------------

void on_probe_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto& session = *static_cast<WebSession*>(data);
    GCharPtr json(jsc_value_to_json(webkit_javascript_result_get_js_value(result), 0));
    if (!session.setup->probe->receive(json ? json.get() : "null")) gtk_window_close(session.window);
}

} // namespace

GObjectPtr<WebKitSettings> new_web_view_settings() {
    return GObjectPtr<WebKitSettings>(webkit_settings_new_with_settings(
        "enable-developer-extras", FALSE,
        "enable-media-stream", TRUE,
        "enable-mediasource", TRUE,
        "javascript-can-open-windows-automatically", FALSE,
        "enable-back-forward-navigation-gestures", FALSE,
        "allow-file-access-from-file-urls", FALSE,
        "allow-universal-access-from-file-urls", FALSE,
        // The page is forms and lists: software drawing is quick enough, the
        // window opens sooner and no graphics driver can get in the way.
        "hardware-acceleration-policy", WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER,
        nullptr));
}

namespace {

// The page process starts at about 45 MB of its own memory (code and mapped
// files aside). Left alone, the engine lets garbage from ranking passes and
// redrawn result lists pile up: 200 diagnoses add about 35 MB, and the
// engine's own limit is 3 GB. With a limit of 160 MB it starts releasing
// memory (collecting garbage, trimming caches) above a third of it and more
// eagerly above half (the engine's default fractions), checked every 5 s:
// 200 diagnoses then add about 12 MB and run no slower. The process is never
// killed for its size (no kill threshold is set).
constexpr guint kPageMemoryLimitMb = 160;
constexpr double kMemoryPollSeconds = 5;

struct MemoryPressureSettingsFree {
    void operator()(WebKitMemoryPressureSettings* settings) const {
        webkit_memory_pressure_settings_free(settings);
    }
};

} // namespace

GObjectPtr<WebKitWebContext> new_web_context(WebKitWebsiteDataManager* data_manager) {
    std::unique_ptr<WebKitMemoryPressureSettings, MemoryPressureSettingsFree> pressure(
        webkit_memory_pressure_settings_new());
    webkit_memory_pressure_settings_set_memory_limit(pressure.get(), kPageMemoryLimitMb);
    webkit_memory_pressure_settings_set_poll_interval(pressure.get(), kMemoryPollSeconds);
    GObjectPtr<WebKitWebContext> context(WEBKIT_WEB_CONTEXT(g_object_new(
        WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data_manager,
        "memory-pressure-settings", pressure.get(), nullptr)));
    // Every file comes from memory and is answered "no-cache": keeping
    // decoded copies of earlier resources or pages buys nothing.
    webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    return context;
}

GtkWidget* create_web_view(WebSession& session) {
    const std::string data_dir = user_dir(g_get_user_data_dir());
    const std::string cache_dir = user_dir(g_get_user_cache_dir());
    GObjectPtr<WebKitWebsiteDataManager> data_manager(webkit_website_data_manager_new(
        "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr));
    GObjectPtr<WebKitWebContext> context(new_web_context(data_manager.get()));

    const std::string scheme(kAssetScheme);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context.get());
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
    webkit_web_context_register_uri_scheme(context.get(), scheme.c_str(), on_asset_request, &session,
                                           nullptr);
    g_signal_connect(context.get(), "download-started", G_CALLBACK(on_download_started), &session);

    GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
    const std::string channel(kBridgeChannel);
    g_signal_connect(content.get(), ("script-message-with-reply-received::" + channel).c_str(),
                     G_CALLBACK(on_bridge_message), &session);
    webkit_user_content_manager_register_script_message_handler_with_reply(content.get(),
                                                                           channel.c_str(), nullptr);
    // URL patterns do not match custom schemes, so the scripts check the
    // origin themselves; the main frame never leaves the asset origin anyway.
    auto add_script = [&](const std::string& source) {
        WebKitUserScript* script = webkit_user_script_new(
            source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(content.get(), script);
        webkit_user_script_unref(script);
    };
    add_script(bridge_script(session.token, session.origin));
    if (session.setup->probe) {
        g_signal_connect(content.get(), "script-message-received::kalviraProbe",
                         G_CALLBACK(on_probe_message), &session);
        webkit_user_content_manager_register_script_message_handler(content.get(), "kalviraProbe");
        add_script(session.setup->probe->user_script);
    }

    auto settings = new_web_view_settings();
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW,
                                              "web-context", context.get(),
                                              "user-content-manager", content.get(),
                                              "settings", settings.get(),
                                              nullptr));
    session.view = view;

    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), &session);
    g_signal_connect(view, "create", G_CALLBACK(on_create), &session);
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), &session);
    g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), &session);
    return GTK_WIDGET(view);
}

} // namespace kalvira
