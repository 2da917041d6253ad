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
    for (const char* head : {"", "GET", "GET /", "GET / SPDY/3", "GET http://evil/ HTTP/1.1", " / HTTP/1.1",
                             "GET / HTTP/1.1x", "\x16\x03\x01 TLS hello"})
        EXPECT_FALSE(parse_request_head(head)) << head;
}

TEST(HttpRequest, ABadFirstLineIsKnownBeforeTheHeadEnds) {
    EXPECT_TRUE(request_line_is_bad("NONSENSE\r\n"));
    EXPECT_TRUE(request_line_is_bad("GET / HTTP/9.9\nHost: x\n"));
    EXPECT_FALSE(request_line_is_bad("GET / HTTP/1.1\r\nHost: 127"));
    EXPECT_FALSE(request_line_is_bad("GET / HT"));  // still arriving
}

TEST(HttpRequest, TheHeadEndsAtTheBlankLineWithOrWithoutCarriageReturns) {
    EXPECT_EQ(head_end("GET / HTTP/1.1\r\nHost: a\r\n\r\nrest"), 27u);
    EXPECT_EQ(head_end("GET / HTTP/1.1\nHost: a\n\nrest"), 24u);
    EXPECT_EQ(head_end("GET / HTTP/1.1\r\nHost: a\r\n"), std::string_view::npos);
    auto req = parse_request_head("GET /x HTTP/1.1\nConnection: close\n");
    ASSERT_TRUE(req);
    EXPECT_EQ(req->target, "/x");
    EXPECT_FALSE(req->keep_alive);
}

TEST(HttpRequest, ARequestWithABodyIsMarkedSoTheConnectionCloses) {
    EXPECT_TRUE(parse_request_head("POST / HTTP/1.1\r\nContent-Length: 12\r\n")->has_body);
    EXPECT_TRUE(parse_request_head("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n")->has_body);
    EXPECT_FALSE(parse_request_head("GET / HTTP/1.1\r\nContent-Length: 0\r\n")->has_body);
    EXPECT_FALSE(parse_request_head("GET / HTTP/1.1\r\n")->has_body);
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
