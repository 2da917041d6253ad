#pragma once
// The commands the page may send to the host. There is exactly one.
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kalvira {

struct CommandOutcome {
    bool ok = false;
    std::string error; // rejection text when !ok
};

// Hands a URL to the desktop's default handler; an empty string on success,
// otherwise the system's description of the failure.
using UrlOpener = std::function<std::string(std::string_view url)>;

// Runs command `name` with its argument object. Unknown names, a missing or
// non-string `url` and non-http(s) addresses are rejected without opening.
CommandOutcome run_host_command(std::string_view name, const nlohmann::json& args,
                                const UrlOpener& open_url);

} // namespace kalvira
