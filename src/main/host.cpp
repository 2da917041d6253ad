#include "host.h"

#include <nlohmann/json.hpp>

namespace kalvira {

void run_host(Platform& platform, std::shared_ptr<TestProbe> probe) {
    const AssetTable& assets = embedded_assets();
    HostSetup setup;
    // Read when the window sets its icon, not before the page is asked for.
    setup.icon_png = [&assets]() {
        auto icon = serve_asset(assets, kIconKey);
        return icon.status == 200 ? std::move(icon.body) : std::string();
    };
    setup.serve_asset = [&assets](std::string_view path) { return serve_asset(assets, path); };
    setup.has_asset = [&assets](std::string_view path) { return resolve_asset(assets, path) != nullptr; };
    setup.run_command = [&platform](std::string_view name, const nlohmann::json& args) {
        return run_host_command(name, args,
                                HostServices([&platform](std::string_view url) { return platform.open_url(url); },
                                             platform.credentials()));
    };
    setup.probe = std::move(probe);
    platform.run(setup);
}

} // namespace kalvira
