#pragma once
// A small in-memory asset table built the way the packer builds the real one.
#include <brotli/encode.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "asset_table.h"

namespace kalvira::testing {

class FixtureTable {
public:
    explicit FixtureTable(const std::map<std::string, std::string>& files) {
        for (const auto& [key, content] : files) {
            std::string out(BrotliEncoderMaxCompressedSize(content.size()) + 64, '\0');
            std::size_t size = out.size();
            BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                                  reinterpret_cast<const std::uint8_t*>(content.data()), &size,
                                  reinterpret_cast<std::uint8_t*>(out.data()));
            out.resize(size);
            keys_.push_back(key);
            entries_.push_back({{}, blob_.size(), static_cast<std::uint32_t>(size),
                                static_cast<std::uint32_t>(content.size())});
            blob_ += out;
        }
        // std::map iterates sorted, so the entries are already in key order.
        for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].key = keys_[i];
        table_ = {entries_, reinterpret_cast<const unsigned char*>(blob_.data())};
    }
    FixtureTable(const FixtureTable&) = delete;
    FixtureTable& operator=(const FixtureTable&) = delete;

    const AssetTable& table() const { return table_; }
    // Corrupts the stored bytes of one file (for the unreadable-file case).
    void corrupt(const std::string& key) {
        auto it = std::find(keys_.begin(), keys_.end(), key);
        auto& entry = entries_[static_cast<std::size_t>(it - keys_.begin())];
        for (std::size_t i = 0; i < entry.size; ++i) blob_[entry.offset + i] = '\xff';
    }

private:
    std::vector<std::string> keys_;
    std::vector<AssetEntry> entries_;
    std::string blob_;
    AssetTable table_;
};

} // namespace kalvira::testing
