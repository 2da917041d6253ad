#include "secret_store.h"

#include <libsecret/secret.h>

#include <string>

#include "core/host_identity.h"
#include "gobject_ptr.h"

namespace kalvira {
namespace {

const SecretSchema* credential_schema() {
    static const std::string schema_name = std::string(kAppIdentifier) + ".Credential";
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = schema_name.c_str();
        s.flags = SECRET_SCHEMA_NONE; // lookups also match the schema name
        s.attributes[0] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

// One keyring call, started asynchronously on a private main context and
// waited for there with a deadline; at the deadline the call is cancelled.
// libsecret's own blocking calls wait the same way but without a deadline,
// and a keyring that is activated but never answers (or a prompt no one
// sees) would hold the command forever.
class BoundedCall {
public:
    explicit BoundedCall(std::chrono::milliseconds limit)
        : context_(g_main_context_new()), cancellable_(g_cancellable_new()) {
        g_main_context_push_thread_default(context_);
        timer_ = g_timeout_source_new(static_cast<guint>(limit.count()));
        g_source_set_callback(timer_, [](gpointer data) {
            auto* self = static_cast<BoundedCall*>(data);
            self->timed_out_ = true;
            g_cancellable_cancel(self->cancellable_.get());
            return G_SOURCE_REMOVE;
        }, this, nullptr);
        g_source_attach(timer_, context_);
    }
    ~BoundedCall() {
        g_source_destroy(timer_);
        g_source_unref(timer_);
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }
    BoundedCall(const BoundedCall&) = delete;
    BoundedCall& operator=(const BoundedCall&) = delete;

    GCancellable* cancellable() { return cancellable_.get(); }
    static void on_done(GObject*, GAsyncResult* result, gpointer data) {
        static_cast<BoundedCall*>(data)->result_.reset(G_ASYNC_RESULT(g_object_ref(result)));
    }
    // Runs the context until the call has finished (also when cancelled).
    GAsyncResult* wait() {
        while (!result_) g_main_context_iteration(context_, TRUE);
        return result_.get();
    }
    bool timed_out() const { return timed_out_; }

private:
    GMainContext* context_;
    GSource* timer_ = nullptr;
    GObjectPtr<GCancellable> cancellable_;
    GObjectPtr<GAsyncResult> result_;
    bool timed_out_ = false;
};

[[noreturn]] void fail(const BoundedCall& call, GError* raw, const char* doing) {
    GErrorPtr error(raw);
    if (call.timed_out()) throw CredentialError(std::string("the keyring did not answer while ") + doing);
    throw CredentialError(std::string("the keyring failed while ") + doing + ": " +
                          (error ? error->message : "unknown error"));
}

std::string label_for(std::string_view name) {
    return std::string(kProductName) + " — Area Azienda (" + std::string(name) + ")";
}

class SecretServiceStore final : public CredentialStore {
public:
    explicit SecretServiceStore(SecretServiceTimeouts timeouts) : timeouts_(timeouts) {}

    bool available() override {
        BoundedCall call(timeouts_.probe);
        secret_service_get(SECRET_SERVICE_OPEN_SESSION, call.cancellable(), &BoundedCall::on_done, &call);
        GError* error = nullptr;
        GObjectPtr<SecretService> service(secret_service_get_finish(call.wait(), &error));
        if (error) g_error_free(error);
        return service != nullptr;
    }

    void store(std::string_view name, std::string_view secret) override {
        const std::string key(name), value(secret), label = label_for(name);
        BoundedCall call(timeouts_.operation);
        secret_password_store(credential_schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                              call.cancellable(), &BoundedCall::on_done, &call, "name", key.c_str(), nullptr);
        GError* error = nullptr;
        if (!secret_password_store_finish(call.wait(), &error)) fail(call, error, "storing a secret");
    }

    std::optional<std::string> lookup(std::string_view name) override {
        const std::string key(name);
        BoundedCall call(timeouts_.operation);
        secret_password_lookup(credential_schema(), call.cancellable(), &BoundedCall::on_done, &call,
                               "name", key.c_str(), nullptr);
        GError* error = nullptr;
        gchar* found = secret_password_lookup_finish(call.wait(), &error);
        if (error) fail(call, error, "reading a secret");
        if (!found) return std::nullopt;
        std::string secret(found);
        secret_password_free(found); // wipes the keyring's copy
        return secret;
    }

    void clear(std::string_view name) override {
        const std::string key(name);
        BoundedCall call(timeouts_.operation);
        secret_password_clear(credential_schema(), call.cancellable(), &BoundedCall::on_done, &call,
                              "name", key.c_str(), nullptr);
        GError* error = nullptr;
        // False without an error: there was nothing to remove.
        secret_password_clear_finish(call.wait(), &error);
        if (error) fail(call, error, "removing a secret");
    }

private:
    SecretServiceTimeouts timeouts_;
};

} // namespace

std::unique_ptr<CredentialStore> create_secret_service_store(SecretServiceTimeouts timeouts) {
    return std::make_unique<SecretServiceStore>(timeouts);
}

} // namespace kalvira
