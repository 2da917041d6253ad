#include <gtest/gtest.h>

#include "permissions.h"

namespace kalvira {
namespace {

constexpr std::string_view kOrigin = "kalvira://app.kalvira";

TEST(Permissions, OnlyTheApplicationPageGetsTheCameraAndMicrophone) {
    struct Case {
        PermissionKind kind;
        bool screen;
        const char* page;
        bool granted;
    };
    const Case cases[] = {
        {PermissionKind::UserMedia, false, "kalvira://app.kalvira/app/kvr-d9e4c1/index.html", true},
        {PermissionKind::UserMedia, false, "kalvira://app.kalvira/app/kvr-d9e4c1/index.html#s2", true},
        {PermissionKind::DeviceInfo, false, "kalvira://app.kalvira/app/kvr-d9e4c1/index.html", true},
        // the screen is never shared, even with the application page
        {PermissionKind::UserMedia, true, "kalvira://app.kalvira/app/kvr-d9e4c1/index.html", false},
        // any other kind of permission is refused everywhere
        {PermissionKind::Other, false, "kalvira://app.kalvira/app/kvr-d9e4c1/index.html", false},
        // pages that are not the asset origin, or look like it
        {PermissionKind::UserMedia, false, "https://www.example.com/", false},
        {PermissionKind::UserMedia, false, "http://app.kalvira/app/kvr-d9e4c1/index.html", false},
        {PermissionKind::UserMedia, false, "kalvira://app.kalvira.example.com/index.html", false},
        {PermissionKind::UserMedia, false, "kalvira://app.kalvirax/", false},
        {PermissionKind::DeviceInfo, false, "about:blank", false},
        {PermissionKind::UserMedia, false, "blob:kalvira://app.kalvira/1234", false},
        {PermissionKind::UserMedia, false, "", false},
    };
    for (const auto& c : cases) {
        PermissionRequest request{c.kind, c.screen, c.page};
        EXPECT_EQ(grant_permission(request, kOrigin), c.granted)
            << c.page << " kind " << static_cast<int>(c.kind) << " screen " << c.screen;
    }
}

} // namespace
} // namespace kalvira
