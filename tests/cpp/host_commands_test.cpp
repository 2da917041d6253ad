#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "external_url.h"
#include "host_commands.h"

namespace kalvira {
namespace {

struct RecordingOpener {
    std::vector<std::string> opened;
    std::string failure;
    UrlOpener opener() {
        return [this](std::string_view url) {
            opened.emplace_back(url);
            return failure;
        };
    }
};

TEST(OpenExternal, AcceptsOnlyAnExactHttpPrefix) {
    struct Case {
        nlohmann::json url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://www.example.com/manuale.pdf", true},
        {"http://example.com", true},
        {"http://", true}, // the prefix is the whole check
        {"HTTP://example.com", false},
        {"Https://example.com", false},
        {"mailto:tecnico@example.com", false},
        {"tel:+390212345678", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {" https://example.com", false},
        {"", false},
    };
    for (const auto& c : cases) {
        RecordingOpener os;
        auto outcome = run_host_command("open_external", {{"url", c.url}}, os.opener());
        EXPECT_EQ(outcome.ok, c.accepted) << c.url;
        if (c.accepted) {
            EXPECT_EQ(os.opened, std::vector<std::string>{c.url.get<std::string>()});
        } else {
            EXPECT_EQ(outcome.error, "solo URL http/https") << c.url;
            EXPECT_TRUE(os.opened.empty()) << c.url;
        }
    }
}

TEST(OpenExternal, BadArgumentsAreRejectedBeforeAnythingOpens) {
    const nlohmann::json bad[] = {nlohmann::json::object(), {{"url", 42}}, {{"url", nullptr}},
                                  nlohmann::json::array(), "https://example.com"};
    for (const auto& args : bad) {
        RecordingOpener os;
        auto outcome = run_host_command("open_external", args, os.opener());
        EXPECT_FALSE(outcome.ok) << args;
        EXPECT_NE(outcome.error, "solo URL http/https") << args;
        EXPECT_TRUE(os.opened.empty());
    }
}

TEST(OpenExternal, SystemRefusalIsPassedOn) {
    RecordingOpener os;
    os.failure = "Operation not supported";
    auto outcome = run_host_command("open_external", {{"url", "https://example.com"}}, os.opener());
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, "Operation not supported");
}

TEST(HostCommands, OnlyOpenExternalExists) {
    for (const char* name : {"open", "OPEN_EXTERNAL", "eval", ""}) {
        RecordingOpener os;
        auto outcome = run_host_command(name, {{"url", "https://example.com"}}, os.opener());
        EXPECT_FALSE(outcome.ok) << name;
        EXPECT_TRUE(os.opened.empty());
    }
}

TEST(Navigation, StaysOnTheAssetOriginOrGoesToTheBrowser) {
    const std::string origin = "kalvira://app.kalvira";
    struct Case {
        const char* url;
        NavigationVerdict verdict;
    };
    const Case cases[] = {
        {"kalvira://app.kalvira/app/kvr-d9e4c1/index.html", NavigationVerdict::Allow},
        {"kalvira://app.kalvira/app/kvr-d9e4c1/azienda/index.html", NavigationVerdict::Allow},
        {"kalvira://app.kalvira", NavigationVerdict::Allow},
        {"blob:kalvira://app.kalvira/4d1c7f6e-1111-2222-3333-444455556666", NavigationVerdict::Allow},
        {"about:blank", NavigationVerdict::Allow},
        {"kalvira://app.kalvira.evil/x", NavigationVerdict::Refuse},
        {"kalvira://app.kalvira:8080/x", NavigationVerdict::Refuse},
        {"kalvira://other/x", NavigationVerdict::Refuse},
        {"blob:https://example.com/uuid", NavigationVerdict::Refuse},
        {"https://www.example.com/", NavigationVerdict::OpenExternally},
        {"http://example.com/", NavigationVerdict::OpenExternally},
        {"HTTPS://example.com/", NavigationVerdict::Refuse},
        {"file:///etc/passwd", NavigationVerdict::Refuse},
        {"data:text/html,<b>x</b>", NavigationVerdict::Refuse},
        {"mailto:a@b.c", NavigationVerdict::Refuse},
    };
    for (const auto& c : cases) EXPECT_EQ(classify_navigation(c.url, origin), c.verdict) << c.url;
}

} // namespace
} // namespace kalvira
