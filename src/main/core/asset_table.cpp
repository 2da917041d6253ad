#include "asset_table.h"

#include <algorithm>

namespace kalvira {

const AssetEntry* AssetTable::find(std::string_view key) const {
    auto it = std::lower_bound(entries.begin(), entries.end(), key,
                               [](const AssetEntry& e, std::string_view k) { return e.key < k; });
    if (it == entries.end() || it->key != key) return nullptr;
    return &*it;
}

} // namespace kalvira
