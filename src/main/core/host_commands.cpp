#include "host_commands.h"

#include <nlohmann/json.hpp>

#include "external_url.h"

namespace kalvira {

CommandOutcome run_host_command(std::string_view name, const nlohmann::json& args,
                                const UrlOpener& open_url) {
    if (name != "open_external") return {false, "unknown command: " + std::string(name)};
    if (!args.is_object() || !args.contains("url"))
        return {false, "invalid args `url` for command `open_external`: missing field"};
    const auto& url = args.at("url");
    if (!url.is_string())
        return {false, "invalid args `url` for command `open_external`: expected a string"};
    const auto& text = url.get_ref<const std::string&>();
    auto external = external_url_to_open(text);
    if (!external) return {false, std::string(kOnlyHttpMessage)};
    if (auto failure = open_url(*external); !failure.empty()) return {false, failure};
    return {true, {}};
}

} // namespace kalvira
