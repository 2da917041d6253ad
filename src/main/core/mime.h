#pragma once
#include <string_view>

namespace kalvira {

// MIME type of an application file: SVG by name, then the content's signature,
// then the extension, then "application/octet-stream".
std::string_view mime_type_for(std::string_view path, std::string_view content);

} // namespace kalvira
