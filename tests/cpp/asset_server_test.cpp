#include <gtest/gtest.h>

#include "asset_fixture.h"
#include "asset_server.h"

namespace kalvira {
namespace {

const std::map<std::string, std::string> kFiles{
    {"/app/kvr-d9e4c1/index.html", "<!doctype html><title>Kalvira</title>"},
    {"/app/kvr-d9e4c1/data/core/map.json", R"({"faults":[]})"},
    {"/app/kvr-d9e4c1/azienda/index.html", "<p>azienda</p>"},
    {"/app/kvr-d9e4c1/guide.html", "<p>guide</p>"},
    {"/app/kvr-d9e4c1/assets/i18n-overlay", "(() => {})();"},
};

struct ResolveCase {
    std::string path;
    std::string expected_key; // empty: no key answers
};

void PrintTo(const ResolveCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class Resolution : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(Resolution, FollowsTheFourRulesInOrder) {
    testing::FixtureTable fixture(kFiles);
    const auto& c = GetParam();
    const AssetEntry* entry = resolve_asset(fixture.table(), c.path);
    if (c.expected_key.empty()) {
        EXPECT_EQ(entry, nullptr) << c.path;
    } else {
        ASSERT_NE(entry, nullptr) << c.path;
        EXPECT_EQ(entry->key, c.expected_key);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, Resolution,
    ::testing::Values(
        ResolveCase{"/app/kvr-d9e4c1/index.html", "/app/kvr-d9e4c1/index.html"},
        // the directory address reaches the page through "/index.html"
        ResolveCase{"/app/kvr-d9e4c1/", "/app/kvr-d9e4c1/index.html"},
        ResolveCase{"/app/kvr-d9e4c1", "/app/kvr-d9e4c1/index.html"},
        ResolveCase{"/app/kvr-d9e4c1/azienda/", "/app/kvr-d9e4c1/azienda/index.html"},
        ResolveCase{"/app/kvr-d9e4c1/guide", "/app/kvr-d9e4c1/guide.html"},
        ResolveCase{"/app/kvr-d9e4c1/data/core/map.json/", "/app/kvr-d9e4c1/data/core/map.json"},
        ResolveCase{"/app/kvr-d9e4c1/assets/i18n-overlay", "/app/kvr-d9e4c1/assets/i18n-overlay"},
        // no fallback to the page for missing files, nor outside the base path
        ResolveCase{"/app/kvr-d9e4c1/data/core/missing.json", ""},
        ResolveCase{"/", ""},
        ResolveCase{"", ""},
        ResolveCase{"/index.html", ""},
        ResolveCase{"/app/kvr-d9e4c1/../kvr-d9e4c1/index.html", ""},
        // lookups are exact: no case folding
        ResolveCase{"/APP/kvr-d9e4c1/index.html", ""}));

TEST(Resolution, RootIndexIsTheLastResort) {
    testing::FixtureTable fixture({{"/index.html", "root"}, {"/a.html", "a"}});
    EXPECT_EQ(resolve_asset(fixture.table(), "/")->key, "/index.html");
    EXPECT_EQ(resolve_asset(fixture.table(), "/a")->key, "/a.html");
    EXPECT_EQ(resolve_asset(fixture.table(), "/nothing")->key, "/index.html");
}

TEST(ServeAsset, ExpandsTheFileWithItsMimeType) {
    testing::FixtureTable fixture(kFiles);
    auto reply = serve_asset(fixture.table(), "/app/kvr-d9e4c1/data/core/map.json");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.mime, "application/json");
    EXPECT_EQ(reply.body, R"({"faults":[]})");

    auto page = serve_asset(fixture.table(), "/app/kvr-d9e4c1/");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.mime, "text/html");
    EXPECT_EQ(page.body, "<!doctype html><title>Kalvira</title>");
}

TEST(ServeAsset, MissReportsThePathAsRequested) {
    testing::FixtureTable fixture(kFiles);
    auto reply = serve_asset(fixture.table(), "/app/kvr-d9e4c1/data/nope.json");
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.body, "asset not found: /app/kvr-d9e4c1/data/nope.json");
}

TEST(ServeAsset, CorruptStoredFileIsAnErrorNotGarbage) {
    testing::FixtureTable fixture(kFiles);
    fixture.corrupt("/app/kvr-d9e4c1/data/core/map.json");
    auto reply = serve_asset(fixture.table(), "/app/kvr-d9e4c1/data/core/map.json");
    EXPECT_EQ(reply.status, 500);
    EXPECT_NE(reply.body, R"({"faults":[]})");
}

TEST(ServeAsset, OnlyReadingMethodsAreAnswered) {
    for (std::string_view method : {"GET", "HEAD"}) EXPECT_TRUE(is_read_method(method)) << method;
    for (std::string_view method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS", "get", ""})
        EXPECT_FALSE(is_read_method(method)) << method;
    EXPECT_EQ(method_not_allowed().status, 405);
}

TEST(RequestPath, DropsQueryAndDecodesEscapes) {
    struct Case {
        std::string target;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"/app/kvr-d9e4c1/index.html?v=2#top", "/app/kvr-d9e4c1/index.html"},
        {"/app/kvr-d9e4c1/a%20b.json", "/app/kvr-d9e4c1/a b.json"},
        {"/app/kvr-d9e4c1/%C3%A8.json", "/app/kvr-d9e4c1/\xC3\xA8.json"},
        {"/x%2", std::nullopt},
        {"/x%zz", std::nullopt},
        {"/x%00y", std::nullopt},
        {std::string("/app/kvr-d9e4c1/index.html\0.png", 31), std::nullopt},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(request_path_of(c.target), c.path) << c.target;
}

} // namespace
} // namespace kalvira
