#include <gtest/gtest.h>

#include <string>

#include "mime.h"

namespace kalvira {
namespace {

using namespace std::string_literals;

struct MimeCase {
    const char* path;
    std::string content;
    const char* expected;
};

TEST(MimeType, SvgByNameThenSignatureThenExtension) {
    const MimeCase cases[] = {
        {"/a/d.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>", "image/svg+xml"},
        {"/a/D.SVG", "<svg/>", "image/svg+xml"},
        // an SVG name wins even over a misleading signature
        {"/a/odd.svg", "\x89PNG\r\n\x1a\n"s, "image/svg+xml"},
        {"/a/logo.png", "\x89PNG\r\n\x1a\n...."s, "image/png"},
        // the content decides where the name is wrong or missing
        {"/a/logo.bin", "\x89PNG\r\n\x1a\n...."s, "image/png"},
        {"/a/logo_kalvira.ico", "\0\0\1\0\1\0...."s, "image/x-icon"},
        {"/a/lang-data/ita.traineddata.gz", "\x1f\x8b\x08\0...."s, "application/gzip"},
        {"/a/tesseract-core.wasm", "\0asm\1\0\0\0"s, "application/wasm"},
        {"/a/tesseract-core-simd", "\0asm\1\0\0\0"s, "application/wasm"},
        {"/a/photo.jpg", "\xff\xd8\xff\xe0"s, "image/jpeg"},
        // the engine files keep their types even when their content is
        // not recognised (an empty or truncated file)
        {"/a/tesseract/tesseract-core-simd-lstm.wasm", "", "application/wasm"},
        {"/a/tesseract/lang-data/eng.traineddata.gz", "", "application/gzip"},
        {"/a/tesseract/worker.min.js", "var a;", "text/javascript"},
        {"/a/zxing/zxing_reader.wasm", "\0asm\1\0\0\0"s, "application/wasm"},
        {"/a/index.html", "<!doctype html>", "text/html"},
        {"/a/app.css", "body{}", "text/css"},
        {"/a/app.js", "let a=1", "text/javascript"},
        {"/a/map.json", "{}", "application/json"},
        {"/a/t.csv", "a,b", "text/csv"},
        {"/a/notes.txt", "hello", "text/plain"},
        // an icon name whose content has no icon signature still is an icon
        {"/a/empty.ico", "", "image/x-icon"},
        {"/a/assets/i18n-overlay", "(() => {})()", "application/octet-stream"},
        {"/a/.hidden", "x", "application/octet-stream"},
        {"/a/archive.xyz", "x", "application/octet-stream"},
    };
    for (const auto& c : cases) EXPECT_EQ(mime_type_for(c.path, c.content), c.expected) << c.path;
}

} // namespace
} // namespace kalvira
