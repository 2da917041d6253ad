#pragma once
// What the host asks of the desktop: one window with a web-view that loads
// the asset origin, a bridge for host commands, a way to hand a URL to the
// system browser and the protected credential storage. One implementation per platform; the rest of the host does
// not know which one it runs on.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/asset_server.h"
#include "core/credentials.h"
#include "core/host_commands.h"
#include "core/host_identity.h"

namespace kalvira {

struct StartupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Lets the window test harness look inside a running page. Never set by the
// shipped executable.
struct TestProbe {
    std::string user_script;                               // run at document start, main frame
    std::function<bool(std::string_view message)> receive; // return false to close the window
};

struct HostSetup {
    WindowSettings window;
    std::function<std::string()> icon_png;              // window icon, PNG bytes (callable from any thread)
    std::function<AssetReply(std::string_view path)> serve_asset;
    std::function<bool(std::string_view path)> has_asset;  // without expanding it
    std::function<CommandOutcome(std::string_view name, const nlohmann::json& args)> run_command;
    std::shared_ptr<TestProbe> probe;                   // null in the shipped executable
};

class Platform {
public:
    virtual ~Platform() = default;
    // Hands `url` to the desktop's default handler without waiting for it.
    // Returns an empty string on success, otherwise the system's description.
    virtual std::string open_url(std::string_view url) = 0;
    // The desktop's credential storage, or null where the platform has none.
    // Called from a worker thread: the storage must not touch the window.
    virtual CredentialStore* credentials() = 0;
    // Opens the window and runs the event loop until it is closed.
    // Throws StartupError when the window cannot be created.
    virtual void run(const HostSetup& setup) = 0;
};

// Throws StartupError when the desktop cannot be reached.
std::unique_ptr<Platform> create_platform();

} // namespace kalvira
