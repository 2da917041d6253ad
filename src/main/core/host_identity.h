#pragma once
// What the executable says about itself and the one window it opens.
#include <string_view>

namespace kalvira {

inline constexpr std::string_view kProductName = "Kalvira";
inline constexpr std::string_view kVersion = "1.2.4";
inline constexpr std::string_view kAppIdentifier = "it.orbelin.kalvira";
inline constexpr std::string_view kDescription =
    "Kalvira — Intelligenza cognitiva per la diagnostica HoReCa";

// The origin the page is served from. Stored data is bound to it, so neither
// part may ever change between versions.
inline constexpr std::string_view kAssetScheme = "kalvira";
inline constexpr std::string_view kAssetHost = "app.kalvira";

inline constexpr std::string_view kIconKey = "/app/kvr-d9e4c1/logo_kalvira.png";

struct WindowSettings {
    std::string_view label = "main";
    std::string_view title = kProductName;
    int width = 1180;
    int height = 780;
    int min_width = 960;
    int min_height = 640;
};

} // namespace kalvira
