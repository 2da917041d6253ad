#include "host_commands.h"

#include <nlohmann/json.hpp>

#include "credentials.h"
#include "external_url.h"

namespace kalvira {

CommandOutcome run_host_command(std::string_view name, const nlohmann::json& args,
                                const HostServices& services) {
    if (name == "credentials") return run_credentials_command(args, services.credentials);
    if (name != "open_external") return {false, "unknown command: " + std::string(name), {}};
    if (!args.is_object() || !args.contains("url"))
        return {false, "invalid args `url` for command `open_external`: missing field", {}};
    const auto& url = args.at("url");
    if (!url.is_string())
        return {false, "invalid args `url` for command `open_external`: expected a string", {}};
    const auto& text = url.get_ref<const std::string&>();
    auto external = external_url_to_open(text);
    if (!external) return {false, std::string(kOnlyHttpMessage), {}};
    if (auto failure = services.open_url(*external); !failure.empty()) return {false, failure, {}};
    return {true, {}, {}};
}

bool command_may_wait(std::string_view name) { return name == "credentials"; }

} // namespace kalvira
