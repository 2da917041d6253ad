#pragma once
#include <memory>

#include "platform.h"

namespace kalvira {

// Starts the application on `platform`: window, assets, the host commands.
// Throws StartupError or another std::exception when it cannot start.
void run_host(Platform& platform, std::shared_ptr<TestProbe> probe = nullptr);

} // namespace kalvira
