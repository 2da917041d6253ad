#pragma once
// Which of the web-view's permission requests the host grants. Kept apart
// from the platform so the rule can be tested as a plain function.
#include <string_view>

namespace kalvira {

enum class PermissionKind {
    UserMedia,  // camera and/or microphone (getUserMedia)
    DeviceInfo, // names and ids of those devices (enumerateDevices)
    Other,      // geolocation, notifications, clipboard, pointer lock, ...
};

struct PermissionRequest {
    PermissionKind kind = PermissionKind::Other;
    bool screen = false;             // a user-media request for the screen (getDisplayMedia)
    std::string_view requesting_url; // the page that asks; empty when unknown
};

// The camera (label scanner) and the microphone (voice notes) are granted to
// the application page, and only while it is the page shown: never to
// another page, never the screen, and no other kind of permission at all.
bool grant_permission(const PermissionRequest& request, std::string_view asset_origin);

} // namespace kalvira
