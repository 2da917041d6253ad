#include <gtest/gtest.h>

#include "http_request.h"

namespace kalvira::devserver {
namespace {

TEST(HttpRequest, ParsesMethodTargetAndConnection) {
    auto a = parse_request_head("GET /app/kvr-d9e4c1/index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->method, "GET");
    EXPECT_EQ(a->target, "/app/kvr-d9e4c1/index.html");
    EXPECT_TRUE(a->keep_alive);

    auto b = parse_request_head("HEAD / HTTP/1.1\r\nconnection:  Close \r\n");
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->keep_alive);

    auto c = parse_request_head("GET / HTTP/1.0");
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->keep_alive);
}

TEST(HttpRequest, RejectsMalformedRequestLines) {
    for (const char* head : {"", "GET", "GET /", "GET / SPDY/3", "GET http://evil/ HTTP/1.1"})
        EXPECT_FALSE(parse_request_head(head)) << head;
}

TEST(HttpRequest, ResponseHeadCarriesTypeAndLength) {
    auto head = response_head(404, "text/plain", 12, false);
    EXPECT_EQ(head.rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u);
    EXPECT_NE(head.find("Content-Type: text/plain\r\n"), std::string::npos);
    EXPECT_NE(head.find("Content-Length: 12\r\n"), std::string::npos);
    EXPECT_NE(head.find("Connection: close\r\n"), std::string::npos);
    EXPECT_TRUE(head.ends_with("\r\n\r\n"));
}

} // namespace
} // namespace kalvira::devserver
