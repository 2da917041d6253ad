#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "credentials.h"
#include "host_commands.h"

namespace kalvira {
namespace {

// Keeps secrets in memory and records every call, so a test can tell that a
// refused command never reached the storage.
struct MemoryStore : CredentialStore {
    std::map<std::string, std::string, std::less<>> kept;
    std::vector<std::string> calls;
    bool answers = true;
    std::string failure; // thrown by every call when set

    bool available() override {
        calls.push_back("available");
        return answers;
    }
    void store(std::string_view name, std::string_view secret) override {
        calls.push_back("store");
        if (!failure.empty()) throw CredentialError(failure);
        kept[std::string(name)] = secret;
    }
    std::optional<std::string> lookup(std::string_view name) override {
        calls.push_back("lookup");
        if (!failure.empty()) throw CredentialError(failure);
        auto at = kept.find(name);
        return at == kept.end() ? std::nullopt : std::optional<std::string>(at->second);
    }
    void clear(std::string_view name) override {
        calls.push_back("clear");
        if (!failure.empty()) throw CredentialError(failure);
        kept.erase(std::string(name));
    }
};

CommandOutcome credentials(const nlohmann::json& args, CredentialStore* store) {
    return run_host_command("credentials", args, HostServices([](std::string_view) { return std::string(); }, store));
}

nlohmann::json reply_of(const CommandOutcome& outcome) {
    return outcome.reply.empty() ? nlohmann::json() : nlohmann::json::parse(outcome.reply);
}

const std::string kSecret = "Zm9vYmFyLXNlZ3JldG8tbm9uLWRhLXZlZGVyZQ==";

TEST(Credentials, BadArgumentsAreRefusedBeforeTheStorageIsTouched) {
    struct Case {
        nlohmann::json args;
        const char* field; // the argument the refusal names
    };
    const std::string with_nul("abc\0def", 7);
    const Case cases[] = {
        {nlohmann::json::array(), "action"},
        {"store", "action"},
        {nlohmann::json::object(), "action"},
        {{{"action", 1}}, "action"},
        {{{"action", "delete"}, {"name", "token"}}, "action"},
        {{{"action", "Store"}, {"name", "token"}, {"secret", kSecret}}, "action"},
        {{{"action", "lookup"}}, "name"},
        {{{"action", "lookup"}, {"name", "password"}}, "name"},
        {{{"action", "lookup"}, {"name", "TOKEN"}}, "name"},
        {{{"action", "clear"}, {"name", "token "}}, "name"},
        {{{"action", "store"}, {"name", kSecret}, {"secret", kSecret}}, "name"},
        {{{"action", "store"}, {"name", nullptr}, {"secret", kSecret}}, "name"},
        {{{"action", "store"}, {"name", "token"}}, "secret"},
        {{{"action", "store"}, {"name", "token"}, {"secret", nullptr}}, "secret"},
        {{{"action", "store"}, {"name", "chiave_e2e"}, {"secret", 12345}}, "secret"},
        {{{"action", "store"}, {"name", "token"}, {"secret", ""}}, "secret"},
        {{{"action", "store"}, {"name", "token"}, {"secret", with_nul}}, "secret"},
        {{{"action", "store"}, {"name", "token"}, {"secret", std::string(kMaxSecretBytes + 1, 'k')}}, "secret"},
    };
    for (const auto& c : cases) {
        MemoryStore store;
        auto outcome = credentials(c.args, &store);
        EXPECT_FALSE(outcome.ok) << c.args.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        EXPECT_NE(outcome.error.find(std::string("`") + c.field + "` for command `credentials`"), std::string::npos)
            << outcome.error;
        EXPECT_EQ(outcome.error.find(kSecret), std::string::npos) << outcome.error;
        EXPECT_TRUE(store.calls.empty()) << outcome.error;
    }
}

TEST(Credentials, StoreLookupAndClearGoThroughTheStorageByName) {
    MemoryStore store;
    const std::string longest(kMaxSecretBytes, 'k');
    EXPECT_EQ(reply_of(credentials({{"action", "available"}}, &store)), (nlohmann::json{{"available", true}}));
    EXPECT_EQ(reply_of(credentials({{"action", "lookup"}, {"name", "token"}}, &store)),
              (nlohmann::json{{"secret", nullptr}}));

    auto stored = credentials({{"action", "store"}, {"name", "token"}, {"secret", kSecret}}, &store);
    EXPECT_TRUE(stored.ok) << stored.error;
    EXPECT_EQ(stored.reply, "");
    EXPECT_TRUE(credentials({{"action", "store"}, {"name", "chiave_e2e"}, {"secret", longest}}, &store).ok);
    EXPECT_EQ(store.kept, (std::map<std::string, std::string, std::less<>>{{"chiave_e2e", longest}, {"token", kSecret}}));
    EXPECT_EQ(reply_of(credentials({{"action", "lookup"}, {"name", "token"}}, &store)),
              (nlohmann::json{{"secret", kSecret}}));

    auto cleared = credentials({{"action", "clear"}, {"name", "token"}}, &store);
    EXPECT_TRUE(cleared.ok);
    EXPECT_EQ(cleared.reply, "");
    EXPECT_EQ(reply_of(credentials({{"action", "lookup"}, {"name", "token"}}, &store)),
              (nlohmann::json{{"secret", nullptr}}));
    EXPECT_EQ(store.kept.count("chiave_e2e"), 1u); // only the name asked for goes
    EXPECT_TRUE(credentials({{"action", "clear"}, {"name", "token"}}, &store).ok); // nothing left to clear
}

TEST(Credentials, ASecretThatIsNotUtf8IsAnsweredReplacedNotFailed) {
    MemoryStore store;
    store.kept["token"] = "ab\xff";
    auto outcome = credentials({{"action", "lookup"}, {"name", "token"}}, &store);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(reply_of(outcome), (nlohmann::json{{"secret", "ab\xEF\xBF\xBD"}}));
}

TEST(Credentials, WithoutStorageOrWhenItFailsTheErrorIsClearAndHoldsNoSecret) {
    EXPECT_EQ(reply_of(credentials({{"action", "available"}}, nullptr)), (nlohmann::json{{"available", false}}));
    MemoryStore silent;
    silent.answers = false;
    EXPECT_EQ(reply_of(credentials({{"action", "available"}}, &silent)), (nlohmann::json{{"available", false}}));

    const nlohmann::json actions[] = {
        {{"action", "store"}, {"name", "token"}, {"secret", kSecret}},
        {{"action", "lookup"}, {"name", "chiave_e2e"}},
        {{"action", "clear"}, {"name", "token"}},
    };
    for (const auto& args : actions) {
        auto none = credentials(args, nullptr);
        EXPECT_FALSE(none.ok);
        EXPECT_EQ(none.error, "credentials: no protected storage on this system");

        MemoryStore failing;
        failing.failure = "the keyring did not answer";
        auto failed = credentials(args, &failing);
        EXPECT_FALSE(failed.ok);
        EXPECT_EQ(failed.error, "credentials: the keyring did not answer");
        EXPECT_EQ(failed.reply, "");
    }

    // An unexpected failure's own text is not passed on.
    struct Throwing final : MemoryStore {
        void store(std::string_view, std::string_view secret) override {
            throw std::runtime_error("bad secret " + std::string(secret));
        }
    } throwing;
    auto outcome = credentials({{"action", "store"}, {"name", "token"}, {"secret", kSecret}}, &throwing);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error.find(kSecret), std::string::npos) << outcome.error;
}

} // namespace
} // namespace kalvira
