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

TEST(OpenExternal, OpensOnlyWellFormedHttpAddressesAsTheyWillBeShown) {
    struct Case {
        nlohmann::json url;
        const char* opened; // null: refused
    };
    const Case cases[] = {
        {"https://www.example.com/manuale.pdf", "https://www.example.com/manuale.pdf"},
        {"http://example.com", "http://example.com"},
        {"https://example.com:8443/a%20b?q=1#p2", "https://example.com:8443/a%20b?q=1#p2"},
        {"https://bücher.example/kat", "https://xn--bcher-kva.example/kat"},
        {"http://", nullptr},                          // no host
        {"https:///path", nullptr},
        {"https://user:pw@example.com/", nullptr},     // a user part can disguise the host
        {"https://example.com/a\nb", nullptr},         // control character
        {"https://example.com/a b", nullptr},          // raw space
        {"https://example.com/\u202Egnp.exe", nullptr}, // right-to-left override
        {"https://exa\u200Emple.com/", nullptr},
        {"https://ex%61mple.com/", "https://example.com/"}, // the host as it will be reached
        {"https://exa mple.com/", nullptr},
        {"https://evil.com%2F@example.com/", nullptr},
        {"https://exa%2Fmple.com/", nullptr},
        {"https://[::1]:8080/x", "https://[::1]:8080/x"},
        {"https://[::1/", nullptr},
        {"HTTP://example.com", nullptr},
        {"Https://example.com", nullptr},
        {"mailto:tecnico@example.com", nullptr},
        {"tel:+390212345678", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {" https://example.com", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        RecordingOpener os;
        auto outcome = run_host_command("open_external", {{"url", c.url}}, os.opener());
        EXPECT_EQ(outcome.ok, c.opened != nullptr) << c.url;
        if (c.opened) {
            EXPECT_EQ(os.opened, std::vector<std::string>{c.opened});
        } else {
            EXPECT_EQ(outcome.error, "solo URL http/https") << c.url;
            EXPECT_TRUE(os.opened.empty()) << c.url;
        }
    }
    std::string with_nul("https://example.com/a\0b", 23);
    RecordingOpener os;
    EXPECT_FALSE(run_host_command("open_external", {{"url", with_nul}}, os.opener()).ok);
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

TEST(HostCommands, UnknownCommandsAreRefused) {
    for (const char* name : {"open", "OPEN_EXTERNAL", "Credentials", "credential", "eval", ""}) {
        RecordingOpener os;
        auto outcome = run_host_command(name, {{"url", "https://example.com"}}, os.opener());
        EXPECT_FALSE(outcome.ok) << name;
        EXPECT_TRUE(os.opened.empty());
    }
}

TEST(Navigation, TheWindowKeepsItsPageAndOnlyTheUserSendsAddressesToTheBrowser) {
    const std::string origin = "kalvira://app.kalvira";
    auto exists = [](std::string_view path) {
        return path == "/app/kvr-d9e4c1/index.html" || path == "/app/kvr-d9e4c1/azienda/index.html";
    };
    using enum NavigationVerdict;
    using enum NavigationCause;
    struct Case {
        const char* url;
        NavigationCause cause;
        NavigationVerdict verdict;
    };
    const Case cases[] = {
        {"kalvira://app.kalvira/app/kvr-d9e4c1/index.html", Other, Allow},
        {"kalvira://app.kalvira/app/kvr-d9e4c1/index.html#s5", UserLink, Allow},
        {"kalvira://app.kalvira/app/kvr-d9e4c1/azienda/index.html", UserLink, Allow},
        {"kalvira://app.kalvira/app/kvr-d9e4c1/no-such-page.html", Other, Refuse},
        {"kalvira://app.kalvira/app/kvr-d9e4c1/no-such-page.html", UserLink, Refuse},
        {"kalvira://app.kalvira", Other, Refuse},
        {"blob:kalvira://app.kalvira/4d1c7f6e-1111-2222-3333-444455556666", Other, Allow},
        {"about:blank", Other, Refuse},
        {"about:srcdoc", Other, Refuse},
        {"kalvira://app.kalvira.evil/x", UserLink, Refuse},
        {"kalvira://app.kalvira:8080/x", Other, Refuse},
        {"blob:https://example.com/uuid", UserLink, Refuse},
        {"https://www.example.com/", UserLink, OpenExternally},
        {"https://www.example.com/", NewWindow, OpenExternally},
        {"https://www.example.com/", Other, Refuse}, // location = …, an iframe, a redirect
        {"http://example.com/", Other, Refuse},
        {"https://user@example.com/", UserLink, Refuse},
        {"HTTPS://example.com/", UserLink, Refuse},
        {"file:///etc/passwd", UserLink, Refuse},
        {"data:text/html,<b>x</b>", UserLink, Refuse},
        {"mailto:a@b.c", UserLink, Refuse},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decide_navigation(c.url, origin, c.cause, exists).verdict, c.verdict)
            << c.url << " cause " << static_cast<int>(c.cause);
    EXPECT_EQ(decide_navigation("https://bücher.example/", origin, UserLink, exists).external_url,
              "https://xn--bcher-kva.example/");
}

} // namespace
} // namespace kalvira
