/*
 * Checks that a picture decodes to the same premultiplied texture from a file path and from its
 * bytes in memory, and that a failed decode gives null with a message. A tiny picture is saved as
 * PNG and JPEG in a temporary folder, then read back through both entry points and compared byte
 * for byte. The failure cases run from a table and ask only for a non-empty error text, so its
 * wording can change freely.
 */
#include "engine/render/Image.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/JpegWriter.h"
#include "tests/engine/files/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ImageDecoder;
using engine::Ref;
using engine::Texture;
using enginetest::TempFolder;

// Four pixels: opaque red, half-transparent green, clear, opaque white (straight alpha).
engine::Image smallPicture() {
    engine::Image image;
    image.width = 2;
    image.height = 2;
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 0, 0, 255, 255, 255, 255};
    return image;
}

// Each char becomes the uint8_t with the same bits, so values above 127 survive the trip through a
// string.
std::vector<uint8_t> bytesOf(const std::string& path) {
    std::string text = enginetest::readFile(path);
    return {text.begin(), text.end()};
}

// The file path (texture cache) and the bytes in memory (particle files) are one decoder: the
// same file gives the same texture either way, premultiplied, whether it decodes as RGBA (PNG) or
// has to be converted first (JPEG has no alpha).
TEST(ImageDecoder, AFileAndItsBytesInMemoryGiveTheSamePremultipliedTexture) {
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(smallPicture().savePng(folder / "dots.png"));
    ASSERT_TRUE(engine::JpegWriter::save(smallPicture(), folder / "dots.jpg", 100, error)) << error;

    for (const char* name : {"dots.png", "dots.jpg"}) {
        SCOPED_TRACE(name);
        Ref<Texture> fromFile = ImageDecoder::decodeFile(folder / name, name, error);
        Ref<Texture> fromBytes = ImageDecoder::decodeBytes(bytesOf(folder / name), name, error);
        ASSERT_TRUE(fromFile && fromBytes) << error;
        EXPECT_EQ(fromFile->path(), name);
        EXPECT_EQ(fromFile->pixelWidth(), 2);
        EXPECT_EQ(fromFile->pixelHeight(), 2);
        EXPECT_EQ(fromFile->pixels(), fromBytes->pixels());
    }
    // Exact values are checked on the PNG only, because JPEG is lossy. Green 255 at alpha 128
    // becomes 255 * 128 / 255 = 128.
    Ref<Texture> png = ImageDecoder::decodeFile(folder / "dots.png", "dots.png", error);
    ASSERT_TRUE(png);
    const std::vector<uint8_t> premultiplied = {255, 0, 0, 255, 0, 128, 0, 128, 0, 0, 0, 0, 255, 255, 255, 255};
    EXPECT_EQ(png->pixels(), premultiplied);
}

TEST(ImageDecoder, MissingOrBrokenPicturesGiveNullAndSayWhy) {
    TempFolder folder;
    enginetest::writeFile(folder / "broken.png", "not a picture at all");
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they fit a plain function pointer; the temporary folder
        // reaches them as an argument instead.
        Ref<Texture> (*decode)(const std::string& path, std::string& error);
    };
    const Case cases[] = {
        {"missing file", [](const std::string& p, std::string& e) { return ImageDecoder::decodeFile(p + "/none.png", "k", e); }},
        {"broken file", [](const std::string& p, std::string& e) { return ImageDecoder::decodeFile(p + "/broken.png", "k", e); }},
        {"broken bytes", [](const std::string& p, std::string& e) { return ImageDecoder::decodeBytes(bytesOf(p + "/broken.png"), "k", e); }},
        {"no bytes", [](const std::string&, std::string& e) { return ImageDecoder::decodeBytes({}, "k", e); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh string for each case, so that a message left by an earlier one cannot pass for
        // this one's.
        std::string error;
        EXPECT_FALSE(c.decode(folder.path(), error));
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
