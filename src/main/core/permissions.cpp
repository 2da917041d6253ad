#include "permissions.h"

#include "external_url.h"

namespace kalvira {

bool grant_permission(const PermissionRequest& request, std::string_view asset_origin) {
    if (request.requesting_url.empty() || !is_on_asset_origin(request.requesting_url, asset_origin))
        return false;
    switch (request.kind) {
    case PermissionKind::UserMedia:
        return !request.screen;
    case PermissionKind::DeviceInfo:
        return true;
    case PermissionKind::Other:
        return false;
    }
    return false;
}

} // namespace kalvira
