// Saving a canvas as a JPEG in the writable folder, with the completion on the engine's thread.

#include "GLTestFixture.h"

#include "engine/render/ImageSaveQueue.h"

#include <turbojpeg.h>

namespace engine::testing {
namespace {

// Saves canvases as JPEG files, lets the engine run a frame and decodes the files to check size,
// orientation and colours. saveToFile answers at once whether the save was accepted; how the
// writing went comes through a callback that runs during engine().frame. recordInto keeps that
// callback's arguments in a SaveResult, and decodeJpeg reads the file back without the engine. The
// mode switches of ImageSaveQueue are static and outlast a test, so TearDown puts them back.
struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb; // rows top to bottom
    uint8_t r(int x, int y) const { return rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
    uint8_t b(int x, int y) const { return rgb[(size_t(y) * size_t(width) + size_t(x)) * 3 + 2]; }
};

Decoded decodeJpeg(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // cannot be opened gives no bytes, and the header read then fails.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Decoded d;
    tjhandle h = tjInitDecompress();
    int subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(h, bytes.data(), bytes.size(), &d.width, &d.height, &subsampling, &colorspace) == 0) {
        d.rgb.resize(size_t(d.width) * size_t(d.height) * 3);
        // Pitch 0 means rows packed without padding, width * 3 bytes apart, which is how r() and
        // b() index them. A failed decode falls back to 0 by 0 with no pixels.
        if (tjDecompress2(h, bytes.data(), bytes.size(), d.rgb.data(), d.width, 0, d.height, TJPF_RGB, 0) != 0)
            d = Decoded{};
    }
    tjDestroy(h);
    return d;
}

struct SaveResult {
    int calls = 0;
    bool ok = false;
    std::string path;
};

class JpegSaveTest : public GLTest {
protected:
    // A canvas whose top half is `top` and bottom half `bottom`, opaque.
    Ref<RenderTexture> canvas(Color4B top, Color4B bottom, int w = 64, int h = 32) {
        Ref<RenderTexture> rt = RenderTexture::create(w, h);
        rt->beginWithClear(0, 0, 0, 1);
        // The bands are made at the canvas's own size, so the sprite covers it fully.
        rt->drawNode(*spriteAt(twoBands(top, bottom, w, h), 0, 0));
        rt->end();
        return rt;
    }
    RenderTexture::SaveCallback recordInto(SaveResult& r) {
        // Holds a reference to r, so the result has to outlive the frame that runs the callback.
        return [&r](bool ok, const std::string& path) {
            ++r.calls;
            r.ok = ok;
            r.path = path;
        };
    }
    void TearDown() override {
        ImageSaveQueue::setSynchronous(true);
        ImageSaveQueue::setOnCallingThread(false);
        GLTest::TearDown();
    }
};

TEST_F(JpegSaveTest, FileIsCompleteWhenTheCallbackRunsOneFrameLater) {
    Ref<RenderTexture> rt = canvas({255, 0, 0, 255}, {0, 0, 255, 255});
    SaveResult result;
    ASSERT_TRUE(rt->saveToFile("CoralParlour.jpg", recordInto(result)));
    EXPECT_EQ(result.calls, 0) << "the completion never runs inside the save call";
    engine().frame(1.0f / 60);
    ASSERT_EQ(result.calls, 1);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.path, (writableDir() / "CoralParlour.jpg").string());
    Decoded d = decodeJpeg(result.path);
    ASSERT_EQ(d.width, 64);
    ASSERT_EQ(d.height, 32);
    // JPEG is lossy, so colours are checked with room: above 230 for a full channel, below 25 for
    // an empty one. Of the 32 rows, row 4 lies in the top half and row 28 in the bottom half.
    EXPECT_GT(d.r(32, 4), 230) << "the top of the file is the top of the canvas";
    EXPECT_LT(d.b(32, 4), 25);
    EXPECT_GT(d.b(32, 28), 230);
    // A second frame shows that the completion is not run again.
    engine().frame(1.0f / 60);
    EXPECT_EQ(result.calls, 1);
}

TEST_F(JpegSaveTest, SecondSaveReplacesTheFirstAndLeavesNoTemporaryFiles) {
    SaveResult first, second;
    canvas({255, 0, 0, 255}, {255, 0, 0, 255})->saveToFile("CoralParlour.jpg", recordInto(first));
    engine().frame(1.0f / 60);
    // Another size and colour, so a first file left in place would show. The reference to this
    // canvas is gone before the frame that reports the save.
    canvas({0, 0, 255, 255}, {0, 0, 255, 255}, 40, 20)->saveToFile("CoralParlour.jpg", recordInto(second));
    engine().frame(1.0f / 60);
    ASSERT_TRUE(first.ok);
    ASSERT_TRUE(second.ok);
    Decoded d = decodeJpeg(second.path);
    EXPECT_EQ(d.width, 40);
    EXPECT_GT(d.b(20, 10), 230);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(writableDir())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST_F(JpegSaveTest, FailuresAreReportedAsFailures) {
    setLogQuiet(true);
    SaveResult refused, unwritable;
    Ref<RenderTexture> rt = canvas({255, 0, 0, 255}, {0, 0, 255, 255});
    // From the writable folder this name leads one level up, into root_, where the last check
    // looks for the file.
    EXPECT_FALSE(rt->saveToFile("../escape.jpg", recordInto(refused)));
    std::filesystem::remove_all(writableDir()); // the folder is gone: nothing can be written there
    // Accepted, because the name itself is fine; the failed write is reported later through the
    // callback.
    EXPECT_TRUE(rt->saveToFile("CoralParlour.jpg", recordInto(unwritable)));
    engine().frame(1.0f / 60);
    engine().frame(1.0f / 60);
    // Put back before the first ASSERT, which could otherwise leave the test with the log still
    // quiet for later ones.
    setLogQuiet(false);
    EXPECT_EQ(refused.calls, 0) << "a refused name is answered by the return value alone";
    ASSERT_EQ(unwritable.calls, 1);
    EXPECT_FALSE(unwritable.ok);
    EXPECT_FALSE(std::filesystem::exists(root_ / "escape.jpg"));
}

TEST_F(JpegSaveTest, ANameWithDotsInsideIsStillAPlainName) {
    SaveResult result;
    // Two dots inside a name do not lead to the parent folder, so a plain search for them would
    // refuse too much.
    ASSERT_TRUE(canvas({255, 0, 0, 255}, {0, 0, 255, 255})->saveToFile("photo..jpg", recordInto(result)));
    engine().frame(1.0f / 60);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.path, (writableDir() / "photo..jpg").string());
    EXPECT_EQ(decodeJpeg(result.path).width, 64);
}

TEST_F(JpegSaveTest, AsynchronousSavesCompleteOnTheFirstFrameAfterTheFileIsWritten) {
    ImageSaveQueue::setSynchronous(false);
    SaveResult result;
    canvas({0, 255, 0, 255}, {0, 255, 0, 255})->saveToFile("async.jpg", recordInto(result));
    // Waits for the writing alone; the callback still needs a frame.
    ImageSaveQueue::waitUntilIdle();
    EXPECT_EQ(result.calls, 0) << "written, but the engine's thread has not looked yet";
    engine().frame(1.0f / 60);
    ASSERT_EQ(result.calls, 1);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(decodeJpeg(result.path).width, 64);
}

// Without threads (a browser page) the file is complete when the save call returns, and the
// completion keeps its place at the next frame, in either mode.
TEST_F(JpegSaveTest, SavesOnTheCallingThreadWriteAtOnceAndCompleteAtTheNextFrame) {
    ImageSaveQueue::setOnCallingThread(true);
    for (bool synchronous : {true, false}) {
        SCOPED_TRACE(synchronous ? "synchronous" : "asynchronous");
        ImageSaveQueue::setSynchronous(synchronous);
        std::filesystem::path file = writableDir() / "inline.jpg";
        // Without this the second pass could decode the file of the first and succeed without
        // having written.
        std::filesystem::remove(file);
        SaveResult result;
        canvas({0, 0, 255, 255}, {255, 0, 0, 255}, 48, 24)->saveToFile("inline.jpg", recordInto(result));
        Decoded written = decodeJpeg(file);
        EXPECT_EQ(written.width, 48) << "written before the call returned";
        EXPECT_GT(written.b(24, 4), 230);
        EXPECT_GT(written.r(24, 20), 230);
        EXPECT_EQ(result.calls, 0);
        engine().frame(1.0f / 60);
        ASSERT_EQ(result.calls, 1);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.path, file.string());
    }
}

TEST_F(JpegSaveTest, TheRunningSceneSavedMatchesTheWindowSize) {
    Ref<Node> scene = Node::create();
    Ref<RenderTexture> shot = RenderTexture::create(kWidth, kHeight);
    shot->drawRunningScene(); // no scene yet: a black, empty picture
    SaveResult result;
    // The return value can be dropped: after a refusal the callback would not run, ok would stay
    // false and the ASSERT below would stop the test.
    shot->saveToFile("CoralParlour.jpg", recordInto(result));
    engine().frame(1.0f / 60);
    ASSERT_TRUE(result.ok);
    Decoded d = decodeJpeg(result.path);
    EXPECT_EQ(d.width, kWidth);
    EXPECT_EQ(d.height, kHeight);
}

} // namespace
} // namespace engine::testing
