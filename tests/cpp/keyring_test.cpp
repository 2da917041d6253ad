// The credentials command on the real Secret Service. keyring-session.sh
// gives every run its own session bus: SessionKeyring.* runs with an unlocked
// GNOME Keyring on it, NoKeyring.* on a bus without any keyring or with no
// bus at all.
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/credentials.h"
#include "core/host_commands.h"
#include "gtk/secret_store.h"

namespace kalvira {
namespace {

const std::string kToken = "tok_4f9c2e7a1b3d5f60-segreto";
const std::string kKey = "q83vEjRWeJq83vEjRWeJq83vEjRWeJq83vEjRWeJq80=";

struct Keyring {
    std::unique_ptr<CredentialStore> store;
    explicit Keyring(SecretServiceTimeouts timeouts = {}) : store(create_secret_service_store(timeouts)) {}

    CommandOutcome run(const nlohmann::json& args) {
        return run_host_command("credentials", args,
                                HostServices([](std::string_view) { return std::string(); }, store.get()));
    }
    nlohmann::json answer(const nlohmann::json& args) {
        auto outcome = run(args);
        EXPECT_TRUE(outcome.ok) << outcome.error;
        return outcome.reply.empty() ? nlohmann::json() : nlohmann::json::parse(outcome.reply);
    }
    nlohmann::json lookup(const char* name) { return answer({{"action", "lookup"}, {"name", name}})["secret"]; }
};

// Another program's entry with the same attribute name and value.
const SecretSchema kOtherSchema = {
    "org.example.OtherProgram", SECRET_SCHEMA_NONE, {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}}, 0, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

TEST(SessionKeyring, StoresLooksUpAndClearsEachSecretByName) {
    Keyring keyring;
    EXPECT_EQ(keyring.answer({{"action", "available"}}), (nlohmann::json{{"available", true}}));
    EXPECT_TRUE(keyring.lookup("token").is_null());

    EXPECT_TRUE(keyring.answer({{"action", "store"}, {"name", "token"}, {"secret", "first"}}).is_null());
    EXPECT_TRUE(keyring.answer({{"action", "store"}, {"name", "token"}, {"secret", kToken}}).is_null());
    EXPECT_TRUE(keyring.answer({{"action", "store"}, {"name", "chiave_e2e"}, {"secret", kKey}}).is_null());
    EXPECT_EQ(keyring.lookup("token"), kToken); // a second store replaces the first
    EXPECT_EQ(keyring.lookup("chiave_e2e"), kKey);

    // A fresh store (as after a restart) reads what the keyring kept.
    Keyring again;
    EXPECT_EQ(again.lookup("token"), kToken);

    EXPECT_TRUE(keyring.answer({{"action", "clear"}, {"name", "token"}}).is_null());
    EXPECT_TRUE(keyring.lookup("token").is_null());
    EXPECT_EQ(keyring.lookup("chiave_e2e"), kKey);
    EXPECT_TRUE(keyring.answer({{"action", "clear"}, {"name", "token"}}).is_null()); // already gone
    EXPECT_TRUE(keyring.answer({{"action", "clear"}, {"name", "chiave_e2e"}}).is_null());
    EXPECT_TRUE(keyring.lookup("chiave_e2e").is_null());
}

TEST(SessionKeyring, SecretsRoundTripByteForByte) {
    Keyring keyring;
    const std::string secrets[] = {"x", "città — 日本 🔑 \"quoted\" \\ \n\t", std::string(kMaxSecretBytes, 'z')};
    for (const auto& secret : secrets) {
        ASSERT_TRUE(keyring.run({{"action", "store"}, {"name", "chiave_e2e"}, {"secret", secret}}).ok);
        EXPECT_EQ(keyring.lookup("chiave_e2e"), secret);
    }
    keyring.answer({{"action", "clear"}, {"name", "chiave_e2e"}});
}

TEST(SessionKeyring, EntriesOfOtherProgramsAreNeitherReadNorCleared) {
    GError* error = nullptr;
    ASSERT_TRUE(secret_password_store_sync(&kOtherSchema, SECRET_COLLECTION_DEFAULT, "other", "not-ours", nullptr,
                                           &error, "name", "token", nullptr))
        << (error ? error->message : "");
    Keyring keyring;
    EXPECT_TRUE(keyring.lookup("token").is_null());
    keyring.answer({{"action", "store"}, {"name", "token"}, {"secret", kToken}});
    keyring.answer({{"action", "clear"}, {"name", "token"}});

    gchar* other = secret_password_lookup_sync(&kOtherSchema, nullptr, &error, "name", "token", nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_STREQ(other, "not-ours");
    secret_password_free(other);
    secret_password_clear_sync(&kOtherSchema, nullptr, nullptr, "name", "token", nullptr);
}

TEST(SessionKeyring, TheEntryIsLabelledForTheUser) {
    Keyring keyring;
    keyring.answer({{"action", "store"}, {"name", "token"}, {"secret", kToken}});
    GError* error = nullptr;
    GHashTable* attributes = secret_attributes_build(&kOtherSchema, "name", "token", nullptr);
    // Search across schemas by the schema attribute the store writes.
    g_hash_table_insert(attributes, g_strdup("xdg:schema"), g_strdup("it.orbelin.kalvira.Credential"));
    GList* items = secret_service_search_sync(nullptr, nullptr, attributes, SECRET_SEARCH_ALL, nullptr, &error);
    g_hash_table_unref(attributes);
    ASSERT_EQ(g_list_length(items), 1u) << (error ? error->message : "");
    gchar* label = secret_item_get_label(SECRET_ITEM(items->data));
    EXPECT_STREQ(label, "Kalvira — Area Azienda (token)");
    g_free(label);
    g_list_free_full(items, g_object_unref);
    keyring.answer({{"action", "clear"}, {"name", "token"}});
}

void expect_refused_cleanly(Keyring& keyring) {
    EXPECT_EQ(keyring.answer({{"action", "available"}}), (nlohmann::json{{"available", false}}));
    const nlohmann::json actions[] = {
        {{"action", "store"}, {"name", "token"}, {"secret", kToken}},
        {{"action", "lookup"}, {"name", "token"}},
        {{"action", "clear"}, {"name", "chiave_e2e"}},
    };
    for (const auto& args : actions) {
        auto outcome = keyring.run(args);
        EXPECT_FALSE(outcome.ok) << args.dump();
        EXPECT_EQ(outcome.error.rfind("credentials: the keyring ", 0), 0u) << outcome.error;
        EXPECT_EQ(outcome.error.find(kToken), std::string::npos) << outcome.error;
        EXPECT_EQ(outcome.reply, "");
    }
}

TEST(NoKeyring, NotAvailableAndEveryActionRefusedCleanly) {
    Keyring keyring;
    expect_refused_cleanly(keyring);
}

// A keyring that owns the bus name but never answers (hung, or waiting on a
// prompt no one sees) is given up at the deadline instead of holding the page.
TEST(NoKeyring, AKeyringThatNeverAnswersIsGivenUp) {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    GError* error = nullptr;
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address ? address : "", static_cast<GDBusConnectionFlags>(
            G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        GTEST_SKIP() << "no session bus in this run";
    }
    // Calls to an object registered on a context that is never run are
    // queued there and never answered.
    GMainContext* silent = g_main_context_new();
    g_main_context_push_thread_default(silent);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(
        "<node><interface name='org.freedesktop.Secret.Service'>"
        "<method name='OpenSession'><arg type='s' direction='in'/><arg type='v' direction='in'/>"
        "<arg type='v' direction='out'/><arg type='o' direction='out'/></method>"
        "<property name='Collections' type='ao' access='read'/></interface></node>",
        nullptr);
    static const GDBusInterfaceVTable kNeverAnswer = {
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
           GDBusMethodInvocation*, gpointer) {},
        nullptr, nullptr, {}};
    guint object = g_dbus_connection_register_object(bus, "/org/freedesktop/secrets", node->interfaces[0],
                                                     &kNeverAnswer, nullptr, nullptr, &error);
    g_main_context_pop_thread_default(silent);
    ASSERT_NE(object, 0u) << (error ? error->message : "");
    GVariant* owned = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.secrets", 4u /* do not queue */), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    ASSERT_NE(owned, nullptr) << (error ? error->message : "");
    g_variant_unref(owned);

    Keyring keyring(SecretServiceTimeouts{std::chrono::milliseconds(300), std::chrono::milliseconds(300)});
    expect_refused_cleanly(keyring);
    auto outcome = keyring.run({{"action", "lookup"}, {"name", "token"}});
    EXPECT_EQ(outcome.error, "credentials: the keyring did not answer while reading a secret");

    g_dbus_connection_unregister_object(bus, object);
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    g_dbus_node_info_unref(node);
    g_main_context_unref(silent);
}

} // namespace
} // namespace kalvira
