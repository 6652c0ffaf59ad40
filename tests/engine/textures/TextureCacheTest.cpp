/*
 * Tests how pictures become premultiplied RGBA textures and how the cache keeps, shares and drops
 * them, all without a GPU. Pictures are written to temporary folders, through SDL_image or chunk
 * by chunk for other PNG layouts, and then requested from the cache by path. Other tests hand raw
 * pixels straight to the texture to check rounding, row padding and bad sizes. The later tests
 * follow ownership: the cache hands out raw pointers, and a Ref held outside it is what marks a
 * texture as in use.
 */
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/files/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::FileUtils;
using engine::Ref;
using engine::Texture;
using engine::TextureCache;
using enginetest::TempFolder;
using enginetest::writeFile;

using Rgba = std::array<uint8_t, 4>;

enum class Format { Png, Jpeg };

// Writes a picture of straight (not premultiplied) RGBA pixels, rows top to bottom.
void savePicture(const std::string& path, int w, int h, const std::vector<Rgba>& pixels, Format format = Format::Png) {
    // Lets callers name a picture in a subfolder, such as "ui/button.png", without making the
    // folder first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    // Copied row by row because SDL may pad its rows: pitch can be larger than w * 4, while the
    // source vector has no gaps.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, pixels.data() + y * w, size_t(w) * 4);
    int result = format == Format::Png ? IMG_SavePNG(surface, path.c_str()) : IMG_SaveJPG(surface, path.c_str(), 90);
    // Freed before the result is checked, since a failing ASSERT returns from this function at
    // once.
    SDL_FreeSurface(surface);
    ASSERT_EQ(result, 0) << IMG_GetError();
}

// Texture rows are packed without padding, so in a picture 3 pixels wide the pixel (1, 1) starts
// at byte (1 * 3 + 1) * 4 = 16. The position is not checked against the size.
Rgba pixelAt(const Texture& t, int x, int y) {
    const uint8_t* p = t.pixels().data() + (size_t(y) * size_t(t.pixelWidth()) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Gives each test its own pair of empty folders and a cache over them. The member order matters:
// files is built from both folder paths and cache from files, and they are destroyed in the
// reverse order.
class TextureCacheTest : public ::testing::Test {
protected:
    TempFolder resources;
    TempFolder writable;
    FileUtils files{resources.path(), writable.path()};
    TextureCache cache{files};

    void TearDown() override { cache.removeAllTextures(); }
};

TEST_F(TextureCacheTest, ThePictureSizeIsKnownWithoutAGpu) {
    // The vector must hold w * h pixels, here 5 * 3 = 15, because savePicture copies that many
    // without checking.
    savePicture(resources / "ui/button.png", 5, 3, std::vector<Rgba>(15, Rgba{10, 20, 30, 255}));
    savePicture(resources / "ui/photo.jpg", 7, 4, std::vector<Rgba>(28, Rgba{200, 100, 50, 255}), Format::Jpeg);
    struct Case {
        const char* path;
        int width, height;
    };
    for (const Case& c : {Case{"ui/button.png", 5, 3}, Case{"ui/photo.jpg", 7, 4}}) {
        SCOPED_TRACE(c.path);
        Texture* t = cache.addImage(c.path);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->pixelWidth(), c.width);
        EXPECT_EQ(t->pixelHeight(), c.height);
        EXPECT_EQ(t->contentSize().width, float(c.width));
        EXPECT_EQ(t->path(), c.path);
        EXPECT_EQ(t->pixels().size(), size_t(c.width * c.height * 4));
        // Loading only fills the pixels in memory; a handle of 0 means no GPU texture has been
        // made yet.
        EXPECT_EQ(t->gpuHandle(), 0u);
    }
    EXPECT_EQ(cache.count(), 2u);
}

// Colours come out multiplied by alpha, rounded to the nearest step, in the picture's own layout.
TEST_F(TextureCacheTest, PixelsArePremultipliedAndRounded) {
    struct Case {
        Rgba straight;
        Rgba premultiplied;
    };
    const Case cases[] = {
        {{10, 20, 30, 255}, {10, 20, 30, 255}},     // opaque: unchanged
        {{255, 255, 255, 128}, {128, 128, 128, 128}},
        {{200, 100, 50, 0}, {0, 0, 0, 0}},          // transparent: black
        {{100, 200, 255, 51}, {20, 40, 51, 51}},    // exact fifths
        {{3, 1, 254, 128}, {2, 1, 127, 128}},       // 1.506 and 0.502 round up, 127.498 down
        {{255, 0, 0, 1}, {1, 0, 0, 1}},
    };
    std::vector<Rgba> straight;
    for (const Case& c : cases) straight.push_back(c.straight);
    const int w = 3, h = 2; // rows: cases 0-2, then 3-5
    savePicture(resources / "tint.png", w, h, straight);

    Texture* t = cache.addImage("tint.png");
    ASSERT_NE(t, nullptr);
    // Turns the case number back into a position in the 3-wide picture: case 4 is read at x = 4 %
    // 3 = 1, y = 4 / 3 = 1.
    for (int i = 0; i < w * h; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pixelAt(*t, i % w, i / w), cases[i].premultiplied);
    }
}

// A PNG written chunk by chunk, for the layouts SDL_image does not write itself.
class PngBytes {
public:
    // Starts the file with the 8-byte signature and the header chunk. The header is 13 bytes: two
    // 4-byte sizes, bit depth, colour type, and three zeros for the standard compression, the
    // standard filtering and no interlacing.
    PngBytes(int w, int h, uint8_t colourType, uint8_t bitDepth) {
        out_ = std::string("\x89PNG\r\n\x1a\n", 8);
        std::string header;
        be32(header, uint32_t(w));
        be32(header, uint32_t(h));
        header += {char(bitDepth), char(colourType), 0, 0, 0};
        chunk("IHDR", header);
    }
    // Appends one chunk: length, type, data, checksum. The length counts the data alone, while the
    // CRC covers the type and the data together, which is why both are joined in body first.
    // Returns the object so that calls can be chained in file order.
    PngBytes& chunk(const char* type, const std::string& data) {
        be32(out_, uint32_t(data.size()));
        std::string body = type + data;
        out_ += body;
        be32(out_, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
        return *this;
    }
    // Rows of raw samples; each gets the "no filter" byte.
    std::string finish(const std::vector<std::string>& rows) {
        // Call this last, after any PLTE or tRNS chunk, since those must stand before the image
        // data and IEND closes the file.
        std::string raw;
        for (const std::string& row : rows) raw += '\0' + row;
        // compressBound gives the worst-case size to allocate; compress then overwrites size with
        // the length really used, and the string is cut to it so that no stray zeros enter the
        // chunk.
        uLongf size = compressBound(uLong(raw.size()));
        std::string packed(size, '\0');
        compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
        packed.resize(size);
        chunk("IDAT", packed);
        chunk("IEND", "");
        return out_;
    }

private:
    // PNG stores its numbers with the highest byte first: 3 is written as 0, 0, 0, 3.
    static void be32(std::string& s, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xff);
    }
    std::string out_;
};

// Builds the string value by value so that zeros are kept; a string literal passed as a C string
// would end at the first one.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += char(v);
    return s;
}

// Palettes with transparency, grey with alpha, 16-bit samples and colour keys all arrive as
// premultiplied RGBA with their transparency intact.
TEST_F(TextureCacheTest, EveryPngLayoutKeepsItsTransparency) {
    struct Case {
        const char* name;
        std::string png;
        std::vector<Rgba> premultiplied;
    };
    // Expected values are the decoded samples times alpha. Palette entry 1 is green with alpha
    // 128, giving 128; grey 100 at alpha 128 gives 50.2, so 50. The 16-bit samples first drop to 8
    // bits (128, 0 becomes 128), and 128 * 128 / 255 = 64.25 gives 64. A colour key is stored as
    // three 16-bit samples, hence six bytes for black, and only the pixel that matches it turns
    // clear.
    const Case cases[] = {
        {"palette with alpha",
         PngBytes(3, 1, 3, 8)
             .chunk("PLTE", bytes({255, 0, 0, 0, 255, 0, 0, 0, 255}))
             .chunk("tRNS", bytes({255, 128, 0}))
             .finish({bytes({0, 1, 2})}),
         {{255, 0, 0, 255}, {0, 128, 0, 128}, {0, 0, 0, 0}}},
        {"grey with alpha", PngBytes(2, 1, 4, 8).finish({bytes({200, 255, 100, 128})}),
         {{200, 200, 200, 255}, {50, 50, 50, 128}}},
        {"16-bit rgba", PngBytes(1, 1, 6, 16).finish({bytes({255, 255, 128, 0, 0, 0, 128, 128})}),
         {{128, 64, 0, 128}}},
        {"rgb with a colour key",
         PngBytes(2, 1, 2, 8).chunk("tRNS", bytes({0, 0, 0, 0, 0, 0})).finish({bytes({0, 0, 0, 9, 9, 9})}),
         {{0, 0, 0, 0}, {9, 9, 9, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string(c.name) + ".png";
        writeFile(resources / path, c.png);
        Texture* t = cache.addImage(path);
        ASSERT_NE(t, nullptr);
        // The pictures are one row high, so the number of expected pixels is also the width. This
        // is an ASSERT because the loop below indexes the expected pixels by x.
        ASSERT_EQ(t->pixelWidth(), int(c.premultiplied.size()));
        for (int x = 0; x < t->pixelWidth(); ++x) EXPECT_EQ(pixelAt(*t, x, 0), c.premultiplied[size_t(x)]) << "x=" << x;
    }
}

// Covers all 65536 pairs in one 256 by 256 picture: the row is the alpha and the column the
// colour. The three channels carry different values (c, 255 - c and c / 2), so swapped channels
// would show up too.
TEST(TexturePremultiply, MatchesRoundedProductForEveryColourAndAlpha) {
    std::vector<uint8_t> straight;
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c) straight.insert(straight.end(), {uint8_t(c), uint8_t(255 - c), uint8_t(c / 2), uint8_t(a)});
    Ref<Texture> t = Texture::createFromStraightRgba("all", 256, 256, straight.data());
    // The reference result in floating point. No product lands exactly on a half, because 2 * c *
    // a is even and an odd multiple of 255 is odd, so the way ties are rounded cannot matter.
    auto rounded = [](int c, int a) { return uint8_t(std::lround(c * a / 255.0)); };
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            const uint8_t* p = t->pixels().data() + (size_t(a) * 256 + size_t(c)) * 4;
            ASSERT_EQ(p[0], rounded(c, a)) << "c=" << c << " a=" << a;
            ASSERT_EQ(p[1], rounded(255 - c, a)) << "c=" << c << " a=" << a;
            ASSERT_EQ(p[2], rounded(c / 2, a)) << "c=" << c << " a=" << a;
            ASSERT_EQ(p[3], a);
        }
    }
}

TEST(TexturePremultiply, PaddedRowsAreReadInPlace) {
    // Two rows of two texels, each row followed by four bytes of padding that must not show.
    const uint8_t padded[] = {10, 20, 30, 255, 255, 255, 255, 128, 99, 99, 99, 99,
                              0,  0,  0,  0,   40,  50,  60,  255, 99, 99, 99, 99};
    // The last argument is the distance in bytes between row starts: 2 texels * 4 + 4 of padding =
    // 12. The texture itself comes out packed, 2 * 2 * 4 = 16 bytes.
    Ref<Texture> t = Texture::createFromStraightRgba("padded", 2, 2, padded, 12);
    ASSERT_EQ(t->pixels().size(), 16u);
    EXPECT_EQ(pixelAt(*t, 0, 0), (Rgba{10, 20, 30, 255}));
    EXPECT_EQ(pixelAt(*t, 1, 0), (Rgba{128, 128, 128, 128}));
    EXPECT_EQ(pixelAt(*t, 0, 1), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(*t, 1, 1), (Rgba{40, 50, 60, 255}));
}

// A negative or zero size still gives a texture object, not null, with width 0 and no pixels. Only
// one pixel is supplied, so the sizes must be rejected before any row is read.
TEST(TexturePremultiply, NonsenseSizesGiveAnEmptyTexture) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    for (auto [w, h] : {std::pair{-1, 1}, std::pair{1, -5}, std::pair{0, 0}}) {
        Ref<Texture> t = Texture::createFromStraightRgba("odd", w, h, pixel);
        EXPECT_EQ(t->pixelWidth(), 0);
        EXPECT_TRUE(t->pixels().empty());
    }
}

TEST_F(TextureCacheTest, APictureIsLoadedOnce) {
    savePicture(resources / "a.png", 2, 2, std::vector<Rgba>(4, Rgba{1, 2, 3, 255}));
    Texture* first = cache.addImage("a.png");
    ASSERT_NE(first, nullptr);
    // A changed file is not read again: the cache answers.
    savePicture(resources / "a.png", 4, 4, std::vector<Rgba>(16, Rgba{1, 2, 3, 255}));
    EXPECT_EQ(cache.addImage("a.png"), first);
    EXPECT_EQ(cache.textureForKey("a.png"), first);
    // The file on disk is now 4 wide, so a width of 2 shows that the old pixels are still in
    // place.
    EXPECT_EQ(first->pixelWidth(), 2);
    EXPECT_EQ(cache.count(), 1u);
}

// Missing, broken and refused pictures: null, one warning the first time, none after.
TEST_F(TextureCacheTest, BadPicturesGiveNullAndOneWarning) {
    // Begins with a valid PNG signature, so it gets past a check of the first bytes and fails
    // later, unlike the JPEG that is plain words.
    writeFile(resources / "broken.png", "\x89PNG\r\n\x1a\n but then nothing sensible");
    writeFile(resources / "empty.png", "");
    writeFile(resources / "text.jpg", "just words");
    savePicture(writable / "outside.png", 1, 1, {Rgba{1, 1, 1, 255}});
    // Both paths lead to a real, readable picture, so null here means the path was refused, not
    // that the file is absent. The first climbs out of the resources folder, relying on the two
    // temporary folders being neighbours; the second starts inside the writable folder but steps
    // out of it and back.
    const std::string outside = "../" + std::filesystem::path(writable.path()).filename().string() + "/outside.png";
    const std::string climbing = writable.path() + "/../" + std::filesystem::path(writable.path()).filename().string() + "/outside.png";
    for (const std::string& path : {std::string("missing.png"), std::string("broken.png"), std::string("empty.png"),
                                    std::string("text.jpg"), outside, climbing, std::string("/etc/hostname")}) {
        SCOPED_TRACE(path);
        // Compared as a difference because the warning count is shared by the whole program and
        // carries on from earlier cases.
        int warningsBefore = engine::warningCount();
        EXPECT_EQ(cache.addImage(path), nullptr);
        EXPECT_EQ(engine::warningCount(), warningsBefore + 1);
        EXPECT_EQ(cache.addImage(path), nullptr);
        EXPECT_EQ(cache.addImage(path), nullptr);
        EXPECT_EQ(engine::warningCount(), warningsBefore + 1);
        EXPECT_EQ(cache.textureForKey(path), nullptr);
    }
    // Failures take no entry in the cache, even though repeated requests for them stay quiet.
    EXPECT_EQ(cache.count(), 0u);
}

// The saved photo is shown from the writable folder by its full path; once dropped from the cache,
// the next photo under the same name is read from the file again.
TEST_F(TextureCacheTest, PicturesSavedInTheWritableFolderLoadByFullPath) {
    // The name is appended directly, so this relies on writablePath() ending with a separator.
    const std::string photo = files.writablePath() + "CoralParlour.jpg";
    int warningsBefore = engine::warningCount();
    EXPECT_EQ(cache.addImage(photo), nullptr);
    EXPECT_EQ(cache.addImage(photo), nullptr);
    EXPECT_EQ(engine::warningCount(), warningsBefore + 1) << "not written yet: one warning";

    // The earlier failures silence only the warning: the path has to be tried again on each
    // request, or a photo saved later would never appear.
    savePicture(photo, 6, 9, std::vector<Rgba>(54, Rgba{50, 60, 70, 255}), Format::Jpeg);
    Texture* first = cache.addImage(photo);
    ASSERT_NE(first, nullptr) << "a file written later is found";
    EXPECT_EQ(first->pixelWidth(), 6);
    EXPECT_EQ(first->pixelHeight(), 9);

    savePicture(photo, 4, 2, std::vector<Rgba>(8, Rgba{50, 60, 70, 255}), Format::Jpeg);
    EXPECT_EQ(cache.addImage(photo)->pixelWidth(), 6) << "still the cached picture";
    // Dropping the key is what makes the next request read the file; overwriting it on disk is not
    // enough.
    cache.removeTextureForKey(photo);
    Texture* second = cache.addImage(photo);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->pixelWidth(), 4);
    EXPECT_EQ(second->pixelHeight(), 2);
}

TEST_F(TextureCacheTest, RemoveUnusedTexturesKeepsTexturesInUse) {
    for (const char* name : {"kept.png", "dropped.png", "also-dropped.png"})
        savePicture(resources / name, 1, 1, {Rgba{9, 9, 9, 255}});
    // Held in a Ref, unlike the two pictures below, whose returned pointers are only compared with
    // null. That is the difference removeUnusedTextures acts on.
    Ref<Texture> inUse = cache.addImage("kept.png");
    ASSERT_TRUE(inUse);
    ASSERT_NE(cache.addImage("dropped.png"), nullptr);
    ASSERT_NE(cache.addImage("also-dropped.png"), nullptr);
    ASSERT_EQ(cache.count(), 3u);
    // The same texture now has two keys, so there are four entries but three textures. Bytes are
    // counted per texture, 3 * 4 = 12, whereas count() counts keys.
    cache.addTexture("kept again", inUse);
    EXPECT_EQ(cache.byteSize(), 3u * 4) << "three 1x1 pictures, the one under two keys counted once";

    cache.removeUnusedTextures();
    // The two left are both keys of the held texture, which is why removing one key below still
    // leaves 4 bytes.
    EXPECT_EQ(cache.count(), 2u);
    cache.removeTextureForKey("kept again");
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.byteSize(), 4u);
    EXPECT_EQ(cache.textureForKey("kept.png"), inUse.get());
    EXPECT_EQ(cache.textureForKey("dropped.png"), nullptr);

    // Lets go of the last reference outside the cache, so the next sweep may take the texture that
    // survived the first one.
    inUse = nullptr;
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 0u);
}

TEST_F(TextureCacheTest, RemovingOneOrAll) {
    for (const char* name : {"a.png", "b.png", "c.png"}) savePicture(resources / name, 1, 1, {Rgba{9, 9, 9, 255}});
    Texture* a = cache.addImage("a.png");
    Texture* b = cache.addImage("b.png");
    ASSERT_NE(cache.addImage("c.png"), nullptr);

    // Nothing here holds a Ref to this texture, so the pointer must not be used after the removal.
    cache.removeTexture(a);
    EXPECT_EQ(cache.textureForKey("a.png"), nullptr);
    // A null texture and an unknown key are both ignored: the count stays at the two remaining
    // pictures.
    cache.removeTexture(nullptr);
    cache.removeTextureForKey("not-there.png");
    EXPECT_EQ(cache.count(), 2u);

    // A texture someone still holds outlives its removal from the cache.
    Ref<Texture> held = b;
    cache.removeAllTextures();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(held->pixelWidth(), 1);
    EXPECT_EQ(pixelAt(*held, 0, 0), (Rgba{9, 9, 9, 255}));

    // Removed pictures load again on request.
    Texture* again = cache.addImage("a.png");
    ASSERT_NE(again, nullptr);
    cache.removeTextureForKey("a.png");
    EXPECT_EQ(cache.textureForKey("a.png"), nullptr);
}

TEST_F(TextureCacheTest, TexturesMadeElsewhereAreKeptUnderTheirKey) {
    const uint8_t pixel[4] = {255, 255, 255, 255};
    // The key differs from the texture's own path, "embedded"; lookups go by the key. No file of
    // that name exists, so a later addImage can only succeed from the cache.
    cache.addTexture("particles/embedded", Texture::createFromStraightRgba("embedded", 1, 1, pixel));
    Texture* made = cache.textureForKey("particles/embedded");  // the cache's, as scene nodes hold theirs
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(cache.addImage("particles/embedded"), made) << "a registered key is answered, not loaded";

    // Kept under a second key it is still unused when nothing outside the cache holds it.
    cache.addTexture("alias", made);
    EXPECT_EQ(cache.count(), 2u);
    {
        // One outside reference protects the texture under both keys; when the block ends it is
        // gone, and the next sweep clears both entries together.
        Ref<Texture> user = made;
        cache.removeUnusedTextures();
        EXPECT_EQ(cache.count(), 2u);
    }
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 0u);
}

} // namespace
