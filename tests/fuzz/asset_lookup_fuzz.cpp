// libFuzzer target: a request target as the page or a hostile client could
// send it, through the path decoding, the table lookup and the expansion
// the asset scheme and the development server use; and the same bytes as a
// compressed stream of a claimed size. Nothing may crash, read out of
// bounds or answer a file the table does not hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "asset_fixture.h"
#include "asset_server.h"
#include "brotli_expand.h"

namespace {

const kalvira::testing::FixtureTable& fixture() {
    static const kalvira::testing::FixtureTable table({
        {"/app/kvr-d9e4c1/index.html", "<!DOCTYPE html><title>Kalvira</title>"},
        {"/app/kvr-d9e4c1/assets/app.js", "console.log('kalvira');"},
        {"/app/kvr-d9e4c1/azienda/index.html", "<p>azienda</p>"},
        {"/app/kvr-d9e4c1/data/core/map.json", "[{\"fault_id\":\"STD-HORECA-001\"}]"},
        {"/index.html", "root"},
    });
    return table;
}

void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto& table = fixture().table();

    if (auto path = kalvira::request_path_of(input)) {
        check(path->find('\0') == std::string::npos);
        const auto* entry = kalvira::resolve_asset(table, *path);
        auto reply = kalvira::serve_asset(table, *path);
        check((entry != nullptr) == (reply.status == 200));
        if (entry) {
            check(table.find(entry->key) == entry);
            check(reply.body.size() == entry->expanded_size);
        }
    }
    check(table.find(input) == nullptr || table.find(input)->key == input);

    // The same bytes as a stored stream: corrupt data must come back as
    // nothing, never as garbage of the claimed size.
    std::size_t claimed = size ? data[0] * 97u : 0;
    if (auto expanded = kalvira::brotli_expand({data, size}, claimed)) check(expanded->size() == claimed);
    return 0;
}
