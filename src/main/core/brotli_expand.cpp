#include "brotli_expand.h"

#include <brotli/decode.h>

namespace kalvira {

std::optional<std::string> brotli_expand(std::span<const unsigned char> compressed,
                                         std::size_t expanded_size) {
    std::string out(expanded_size, '\0');
    std::size_t decoded = expanded_size;
    // One extra byte of room would hide a stream longer than announced, so the
    // result is checked against the exact size instead.
    auto result = BrotliDecoderDecompress(compressed.size(), compressed.data(), &decoded,
                                          reinterpret_cast<std::uint8_t*>(out.data()));
    if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != expanded_size) return std::nullopt;
    return out;
}

} // namespace kalvira
