/*
 * Checks pictures going through memory in both directions: pixels encoded to PNG and decoded back,
 * a small JPEG decoded, and broken input refused with a reason. Decode() gives a texture or
 * nothing, and EncodePNG() returns success and fills a string; both explain a failure through the
 * error string. The refusal tests therefore check the message as well as the result, clearing the
 * string before a call where an older message could pass for a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/Image.h"

using namespace lp;

namespace {

// An 8 x 8 JPEG of one colour, rgb(200, 40, 40).
const char kJpeg[] =
    "\xff\xd8\xff\xe0\x00\x10\x4a\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xdb\x00\x43"
    "\x00\x02\x01\x01\x01\x01\x01\x02\x01\x01\x01\x02\x02\x02\x02\x02\x04\x03\x02\x02\x02\x02\x05\x04"
    "\x04\x03\x04\x06\x05\x06\x06\x06\x05\x06\x06\x06\x07\x09\x08\x06\x07\x09\x07\x06\x06\x08\x0b\x08"
    "\x09\x0a\x0a\x0a\x0a\x0a\x06\x08\x0b\x0c\x0b\x0a\x0c\x09\x0a\x0a\x0a\xff\xdb\x00\x43\x01\x02\x02"
    "\x02\x02\x02\x02\x05\x03\x03\x05\x0a\x07\x06\x07\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a"
    "\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a"
    "\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\xff\xc0\x00\x11\x08\x00\x08\x00\x08\x03"
    "\x01\x11\x00\x02\x11\x01\x03\x11\x01\xff\xc4\x00\x14\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x08\xff\xc4\x00\x14\x10\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\xff\xc4\x00\x15\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x07\x09\xff\xc4\x00\x14\x11\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\xff\xda\x00\x0c\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00\x2f\x84\xd5\x01\xff\xd9";

// Varies the bytes so that swapped channels, rows or columns show up. Byte 5 is 5 * 37 + 1 * 11 =
// 196; byte 8 is 296 + 22 = 318, cut to 62. Width and height must be at least 1, since the first
// alpha byte is written without a check.
std::vector<uint8_t> Pattern(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 37 + i / 4 * 11) & 0xff);
    // Fully transparent pixels keep their colour too.
    px[3] = 0;
    // The second pixel is made opaque, so both extremes of alpha occur; a 1 x 1 picture has four
    // bytes and no second pixel.
    if (px.size() > 7) px[7] = 255;
    return px;
}

TEST(Image, PngRoundTripKeepsEveryPixel) {
    // Wide and tall sizes catch exchanged width and height, and odd widths catch rows padded to
    // some alignment.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {5, 3}, {3, 5}, {64, 17}}) {
        std::vector<uint8_t> px = Pattern(w, h);
        std::string png, error;
        ASSERT_TRUE(Image::EncodePNG(px, w, h, png, error)) << error;
        ASSERT_GT(png.size(), 8u);
        // The first byte of a PNG is not a letter, so the name starts at index 1.
        EXPECT_EQ(png.substr(1, 3), "PNG");
        auto tex = Image::Decode(png, error);
        ASSERT_TRUE(tex) << error;
        EXPECT_EQ(tex->width(), w);
        EXPECT_EQ(tex->height(), h);
        EXPECT_EQ(tex->pixels(), px) << w << "x" << h;
    }
}

TEST(Image, DecodesJpeg) {
    std::string error;
    // The length is passed because the data holds zero bytes and would otherwise end at the fifth.
    // The 1 taken off is the terminator the compiler adds to a literal.
    auto tex = Image::Decode(std::string(kJpeg, sizeof(kJpeg) - 1), error);
    ASSERT_TRUE(tex) << error;
    EXPECT_EQ(tex->width(), 8);
    EXPECT_EQ(tex->height(), 8);
    const auto& px = tex->pixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        // JPEG is lossy, so colours may be off by 6. Alpha is exact, as the format has none and
        // the decoder must fill in 255.
        EXPECT_NEAR(px[i], 200, 6);
        EXPECT_NEAR(px[i + 1], 40, 6);
        EXPECT_NEAR(px[i + 2], 40, 6);
        EXPECT_EQ(px[i + 3], 255);
    }
}

TEST(Image, BadBytesGiveAnError) {
    std::string png, error;
    ASSERT_TRUE(Image::EncodePNG(Pattern(16, 16), 16, 16, png, error)) << error;
    // One case for each stage at which reading can fail: no bytes, no known signature, a signature
    // with nonsense behind it, and real files that stop too soon.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"text", "this is not a picture"},
        {"PNG signature then junk", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\x07')},
        {"truncated PNG", png.substr(0, png.size() / 2)},
        {"JPEG start only", std::string(kJpeg, 20)},
    };
    for (const auto& [what, bytes] : cases) {
        // Without this, the message from the previous case would satisfy the check below.
        error.clear();
        EXPECT_FALSE(Image::Decode(bytes, error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

// Bytes that only look like another format SDL_image knows (here SVG, which
// leaked inside its guessing) are refused before any decoder sees them; bytes
// with a JPEG signature go to the JPEG decoder alone. (The corpus replay under
// LeakSanitizer in ./test watches the leak itself.)
TEST(Image, OnlyPngAndJpegSignaturesReachADecoder) {
    const struct {
        const char* what;
        std::string bytes;
        bool decoderTried;  // the refusal then carries the JPEG decoder's reason
    } cases[] = {
        {"an SVG document", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>", false},
        {"text holding an svg tag", "nt%<svga i", false},
        {"a JPEG signature, then an svg tag", std::string("\xff\xd8\xff<svg", 7), true},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Image::Decode(c.bytes, error)) << c.what;
        // The message must carry the real byte count: "nt%<svga i" gives "(10 bytes)". Where the
        // JPEG decoder ran, its reason follows a colon, so the start is compared; elsewhere the
        // whole text must match, which shows no decoder added anything.
        const std::string named = "not a PNG or JPEG picture (" + std::to_string(c.bytes.size()) + " bytes)";
        if (c.decoderTried)
            EXPECT_EQ(error.rfind(named + ": ", 0), 0u) << c.what << ": " << error;
        else
            EXPECT_EQ(error, named) << c.what;
    }
}

// Chunk lengths larger than the file used to make libpng checksum up to 2 GB
// of nothing: seconds of work for a 20-byte download.
TEST(Image, PngChunkLongerThanTheFileIsRefusedByName) {
    std::string png, error;
    ASSERT_TRUE(Image::EncodePNG(Pattern(4, 4), 4, 4, png, error)) << error;
    const std::string sig("\x89PNG\r\n\x1a\n", 8);
    std::string longIdat = png;
    // A PNG chunk starts with a four-byte length, highest byte first, then its four-letter type,
    // so the length begins 4 before the name. Setting its top byte to 0x40 makes it at least
    // 0x40000000.
    const size_t idat = longIdat.find("IDAT") - 4;
    longIdat[idat] = '\x40';  // the IDAT chunk now claims about 1 GB
    // After the signature, the first four characters are read as the length and the next four as
    // the type: "Dkkk" then "kkkk", or "nt%<" then "svga". The last case has 6 bytes where a chunk
    // header needs 8, and passes its count because it begins with zeros.
    const std::vector<std::tuple<const char*, std::string, std::string>> cases = {
        {"huge first chunk", sig + "Dkkkkkkkkkkk", "'kkkk'"},
        {"huge chunk named with odd bytes", sig + "nt%<svga i", "'svga'"},
        {"IDAT longer than the file", longIdat, "'IDAT'"},
        {"a chunk header cut short", sig + std::string("\0\0\0\x0dIH", 6), "ends inside a chunk header"},
    };
    for (const auto& [what, bytes, named] : cases) {
        error.clear();
        EXPECT_FALSE(Image::Decode(bytes, error)) << what;
        EXPECT_NE(error.find(named), std::string::npos) << what << ": " << error;
    }
    // Bytes after the end chunk are not looked at.
    EXPECT_TRUE(Image::Decode(png + "trailing", error)) << error;
}

TEST(Image, EncodeRejectsBadArguments) {
    std::string png = "untouched", error;
    // The pattern holds 64 bytes, but 4 x 5 pixels need 80.
    EXPECT_FALSE(Image::EncodePNG(Pattern(4, 4), 4, 5, png, error));
    EXPECT_NE(error.find("4x5"), std::string::npos) << error;
    // An empty vector is the right size for 0 x 3, so a byte count alone would accept it; the zero
    // width itself must be refused.
    EXPECT_FALSE(Image::EncodePNG({}, 0, 3, png, error));
    // Neither failed call may touch the output string.
    EXPECT_EQ(png, "untouched");
}

}  // namespace
