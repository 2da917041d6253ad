#pragma once
// The commands the page may send to the host: `open_external` and
// `credentials`.
#include <functional>
#include <utility>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kalvira {

class CredentialStore;

struct CommandOutcome {
    bool ok = false;
    std::string error; // rejection text when !ok
    std::string reply; // when ok: the answer as JSON text; empty = no value
};

// Hands a URL to the desktop's default handler; an empty string on success,
// otherwise the system's description of the failure.
using UrlOpener = std::function<std::string(std::string_view url)>;

// What the commands act on.
struct HostServices {
    HostServices(UrlOpener open, CredentialStore* keyring = nullptr)
        : open_url(std::move(open)), credentials(keyring) {}
    UrlOpener open_url;
    CredentialStore* credentials; // null: no protected storage
};

// Runs command `name` with its argument object. Unknown names are rejected.
// `open_external`: a missing or non-string `url` and non-http(s) addresses are
// rejected without opening. `credentials`: see run_credentials_command.
CommandOutcome run_host_command(std::string_view name, const nlohmann::json& args,
                                const HostServices& services);

// True for a command that may wait on another process (the keyring): the
// window runs it off the event loop.
bool command_may_wait(std::string_view name);

} // namespace kalvira
