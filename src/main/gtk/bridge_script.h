#pragma once
#include <string>
#include <string_view>

namespace kalvira {

inline constexpr std::string_view kBridgeChannel = "kalviraHost";

// The page-side half of the command bridge: installs `__KALVIRA_HOST__` with
// `core.invoke(name, args)`, a promise of the command's answer (undefined for
// a command without one). `token` travels with every call so that only this
// script, which runs in the application page's main frame, can be answered.
// On any other origin the script installs nothing.
std::string bridge_script(std::string_view token, std::string_view origin);

} // namespace kalvira
