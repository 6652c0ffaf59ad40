// Logic tests run on the null renderer: canvases, clips and saves must still work there, drawing
// nothing.

#include "engine/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/RenderTexture.h"

#include <gtest/gtest.h>

#include <turbojpeg.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Takes an engine whose config names no renderer through a canvas's whole round: begin, clip, end,
// read back, save, and one frame for the completion. It then reads the saved JPEG's header to see
// that the picture keeps the canvas's size of 30 by 20 even though nothing is drawn.
TEST(NullRendererCanvas, BeginsEndsClipsAndSavesAPictureOfTheRightSize) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "coral-null-renderer-canvas";
    // A run stopped by the ASSERT below skips the clean-up at the end, so leftovers are removed
    // first.
    std::filesystem::remove_all(dir);
    {
        // The inner block destroys the engine before its folder is deleted.
        EngineConfig config;
        config.resourceDir = dir.string();
        config.writableDir = dir.string();
        Engine e(std::move(config));
        Ref<RenderTexture> canvas = RenderTexture::create(30, 20);
        canvas->beginWithClear(1, 1, 1, 1);
        e.renderer().pushScissor(Rect(0, 0, 5, 5));
        e.renderer().popScissor();
        canvas->end();
        Image image = canvas->readPixels();
        EXPECT_EQ(image.width, 30);
        EXPECT_EQ(image.height, 20);

        bool ok = false;
        std::string path;
        canvas->saveToFile("shot.jpg", [&](bool success, const std::string& p) {
            ok = success;
            path = p;
        });
        e.frame(1.0f / 60);
        ASSERT_TRUE(ok);
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        tjhandle h = tjInitDecompress();
        int w = 0, hgt = 0, sub = 0, cs = 0;
        // The header alone gives the size, so no pixels are decoded.
        EXPECT_EQ(tjDecompressHeader3(h, bytes.data(), bytes.size(), &w, &hgt, &sub, &cs), 0);
        tjDestroy(h);
        EXPECT_EQ(w, 30);
        EXPECT_EQ(hgt, 20);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine
