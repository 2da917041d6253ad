#pragma once
#include <optional>
#include <span>
#include <string>

namespace kalvira {

// Expands one brotli stream whose expanded size is known in advance.
// Returns nothing when the stream is corrupt or its size differs.
std::optional<std::string> brotli_expand(std::span<const unsigned char> compressed,
                                         std::size_t expanded_size);

} // namespace kalvira
