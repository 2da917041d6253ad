#include "credentials.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "host_commands.h"

namespace kalvira {
namespace {

CommandOutcome refuse_arg(std::string_view field, std::string_view why) {
    return {false, "invalid args `" + std::string(field) + "` for command `credentials`: " + std::string(why), {}};
}

bool known_name(std::string_view name) {
    return std::find(kCredentialNames.begin(), kCredentialNames.end(), name) != kCredentialNames.end();
}

} // namespace

CommandOutcome run_credentials_command(const nlohmann::json& args, CredentialStore* store) {
    if (!args.is_object()) return refuse_arg("action", "missing field");
    auto action_at = args.find("action");
    if (action_at == args.end() || !action_at->is_string())
        return refuse_arg("action", "expected one of available, store, lookup, clear");
    const auto& action = action_at->get_ref<const std::string&>();

    if (action == "available") {
        bool available = store && store->available();
        return {true, {}, nlohmann::json{{"available", available}}.dump()};
    }
    if (action != "store" && action != "lookup" && action != "clear")
        return refuse_arg("action", "expected one of available, store, lookup, clear");

    // The name given is not echoed: a page that mixed up its arguments could
    // have put a secret there.
    auto name_at = args.find("name");
    if (name_at == args.end() || !name_at->is_string() ||
        !known_name(name_at->get_ref<const std::string&>()))
        return refuse_arg("name", "expected one of token, chiave_e2e");
    const auto& name = name_at->get_ref<const std::string&>();

    std::string_view secret;
    if (action == "store") {
        auto secret_at = args.find("secret");
        if (secret_at == args.end() || !secret_at->is_string())
            return refuse_arg("secret", "expected a string");
        secret = secret_at->get_ref<const std::string&>();
        if (secret.empty()) return refuse_arg("secret", "empty");
        if (secret.size() > kMaxSecretBytes) return refuse_arg("secret", "too long");
        // The keyring takes C strings: a NUL would silently cut the secret.
        if (secret.find('\0') != std::string_view::npos) return refuse_arg("secret", "contains a NUL character");
    }

    if (!store) return {false, "credentials: no protected storage on this system", {}};
    try {
        if (action == "store") {
            store->store(name, secret);
            return {true, {}, {}};
        }
        if (action == "lookup") {
            auto found = store->lookup(name);
            // Another program may have put bytes that are not UTF-8 under
            // this schema; they are answered replaced rather than failing.
            nlohmann::json reply{{"secret", found ? nlohmann::json(*found) : nlohmann::json()}};
            return {true, {}, reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
        }
        store->clear(name);
        return {true, {}, {}};
    } catch (const CredentialError& e) {
        return {false, std::string("credentials: ") + e.what(), {}};
    } catch (const std::exception&) {
        // Not ours: its text is unknown, so it is not passed on.
        return {false, "credentials: the protected storage failed", {}};
    }
}

} // namespace kalvira
