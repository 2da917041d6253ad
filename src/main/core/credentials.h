#pragma once
// The few secrets the page keeps for the company area (its bearer token and
// end-to-end key) live in the desktop's protected credential storage, not in
// the page's own storage. This is the part every platform shares: which
// secrets exist, what the page may ask and what it is answered.
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kalvira {

struct CommandOutcome;

// Thrown by a CredentialStore. The text is shown to the page: it never holds
// a secret.
struct CredentialError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The desktop's protected credential storage, one entry per name. Every call
// may wait on another process; an implementation gives up after a bounded time
// instead of hanging, and throws CredentialError when the storage cannot be
// reached or refuses.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // True when the storage answers; never throws.
    virtual bool available() = 0;
    virtual void store(std::string_view name, std::string_view secret) = 0;
    // Nothing when no secret is kept under `name`.
    virtual std::optional<std::string> lookup(std::string_view name) = 0;
    // Removing a secret that is not there is not an error.
    virtual void clear(std::string_view name) = 0;
};

// The only names the page may store secrets under.
inline constexpr std::array<std::string_view, 2> kCredentialNames = {"token", "chiave_e2e"};

// Longer than any token or key the company area holds; keeps a faulty page
// from filling the keyring.
inline constexpr std::size_t kMaxSecretBytes = 8192;

// Runs the `credentials` command: args {action, name, secret}.
//   available → {"available": bool}     (never fails)
//   store     → no value                (needs a non-empty `secret`)
//   lookup    → {"secret": string|null}
//   clear     → no value
// A bad action, a name outside kCredentialNames or a bad secret is refused
// before the store is touched; `store` may be null (no storage on this
// platform). No error text ever contains the secret.
CommandOutcome run_credentials_command(const nlohmann::json& args, CredentialStore* store);

} // namespace kalvira
