#include "host.h"

#include <nlohmann/json.hpp>

namespace kalvira {

void run_host(Platform& platform, std::shared_ptr<TestProbe> probe) {
    const AssetTable& assets = embedded_assets();
    HostSetup setup;
    auto icon = serve_asset(assets, kIconKey);
    if (icon.status == 200) setup.icon_png = std::move(icon.body);
    setup.serve_asset = [&assets](std::string_view path) { return serve_asset(assets, path); };
    setup.run_command = [&platform](std::string_view name, const nlohmann::json& args) {
        return run_host_command(name, args,
                                [&platform](std::string_view url) { return platform.open_url(url); });
    };
    setup.probe = std::move(probe);
    platform.run(setup);
}

} // namespace kalvira
