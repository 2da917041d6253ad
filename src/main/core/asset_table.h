#pragma once
// The application's files, brotli-compressed, as a constant table sorted by key.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kalvira {

struct AssetEntry {
    std::string_view key;        // absolute request path, e.g. "/app/kvr-d9e4c1/index.html"
    std::uint64_t offset;        // start of the compressed bytes in the blob
    std::uint32_t size;          // compressed size
    std::uint32_t expanded_size; // size once expanded
};

struct AssetTable {
    std::span<const AssetEntry> entries; // sorted by key, keys unique
    const unsigned char* blob = nullptr;

    const AssetEntry* find(std::string_view key) const;
    std::span<const unsigned char> compressed(const AssetEntry& entry) const {
        return {blob + entry.offset, entry.size};
    }
};

// The table compiled into this executable (generated at build time).
const AssetTable& embedded_assets();

} // namespace kalvira
