// Checks the table compiled into the executables, as built from the tree.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "asset_server.h"

namespace kalvira {
namespace {

TEST(EmbeddedAssets, KeysAreSortedUniqueAndUnderTheBasePath) {
    const auto& table = embedded_assets();
    ASSERT_FALSE(table.entries.empty());
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        EXPECT_TRUE(table.entries[i].key.starts_with(kAssetBasePath)) << table.entries[i].key;
        if (i > 0) {
            EXPECT_LT(table.entries[i - 1].key, table.entries[i].key);
        }
    }
}

TEST(EmbeddedAssets, EveryFileExpandsToItsAnnouncedSize) {
    const auto& table = embedded_assets();
    for (const auto& entry : table.entries) {
        auto reply = serve_asset(table, entry.key);
        EXPECT_EQ(reply.status, 200) << entry.key;
        EXPECT_EQ(reply.body.size(), entry.expanded_size) << entry.key;
    }
}

TEST(EmbeddedAssets, CarriesThePageAndTheVersion) {
    const auto& table = embedded_assets();
    auto page = serve_asset(table, "/app/kvr-d9e4c1/");
    EXPECT_EQ(page.mime, "text/html");
    EXPECT_NE(page.body.find("<title>Kalvira</title>"), std::string::npos);

    auto version = serve_asset(table, "/app/kvr-d9e4c1/desktop-version.json");
    ASSERT_EQ(version.status, 200);
    EXPECT_EQ(version.mime, "application/json");
    EXPECT_EQ(nlohmann::json::parse(version.body).at("version"), "1.2.4");

    for (const char* key : {"/app/kvr-d9e4c1/logo_kalvira.png", "/app/kvr-d9e4c1/logo_kalvira.ico",
                            "/app/kvr-d9e4c1/assets/app.js", "/app/kvr-d9e4c1/assets/app.css"})
        EXPECT_NE(table.find(key), nullptr) << key;
}

// The photo reader loads these by name from its worker and modules; each
// must be there, with the type its loader needs (a compiled module streams
// only as application/wasm; the language data must stay gzip bytes).
TEST(EmbeddedAssets, CarriesTheOcrAndBarcodeEngines) {
    const auto& table = embedded_assets();
    struct Expected {
        const char* key;
        const char* mime;
    };
    const Expected files[] = {
        {"/app/kvr-d9e4c1/assets/lib/tesseract/tesseract-loader.js", "text/javascript"},
        {"/app/kvr-d9e4c1/assets/lib/tesseract/worker.min.js", "text/javascript"},
        {"/app/kvr-d9e4c1/assets/lib/tesseract/tesseract-core-lstm.js", "text/javascript"},
        {"/app/kvr-d9e4c1/assets/lib/tesseract/tesseract-core-lstm.wasm", "application/wasm"},
        {"/app/kvr-d9e4c1/assets/lib/tesseract/tesseract-core-simd-lstm.js", "text/javascript"},
        {"/app/kvr-d9e4c1/assets/lib/tesseract/tesseract-core-simd-lstm.wasm", "application/wasm"},
        {"/app/kvr-d9e4c1/assets/lib/tesseract/tesseract-core-relaxedsimd-lstm.js", "text/javascript"},
        {"/app/kvr-d9e4c1/assets/lib/tesseract/tesseract-core-relaxedsimd-lstm.wasm", "application/wasm"},
        {"/app/kvr-d9e4c1/assets/lib/tesseract/lang-data/eng.traineddata.gz", "application/gzip"},
        {"/app/kvr-d9e4c1/assets/lib/tesseract/lang-data/ita.traineddata.gz", "application/gzip"},
        {"/app/kvr-d9e4c1/assets/lib/zxing/barcode-reader.js", "text/javascript"},
        {"/app/kvr-d9e4c1/assets/lib/zxing/zxing_reader.wasm", "application/wasm"},
    };
    for (const auto& f : files) {
        auto reply = serve_asset(table, f.key);
        EXPECT_EQ(reply.status, 200) << f.key;
        EXPECT_EQ(reply.mime, f.mime) << f.key;
    }
}

} // namespace
} // namespace kalvira
