#pragma once

#include "engine/render/Image.h"

#include <functional>
#include <string>

namespace engine {

// Saves pictures off the engine's thread. One worker encodes and writes the saves in the order they
// were asked for (so a later save of the same name wins); each completion runs on the engine's
// thread, at the start of a frame after its file is complete, through Engine::postToEngineThread.
//
// Synchronous mode (the default, kept by headless runs): the frame after a save waits for the
// worker, so the completion always comes exactly one frame later and a scripted run replays the
// same. Asynchronous mode (a window) never waits: the completion comes at the first frame that
// starts after the file is written.
//
// On the calling thread (the default where the program is built without threads, as in a browser
// page): saveJpeg encodes and writes the file itself, and the completion still comes at the next
// frame, as in either mode above.
class ImageSaveQueue {
public:
    using Completion = std::function<void(bool ok, const std::string& fullPath)>;

    static void saveJpeg(Image image, std::string fullPath, int quality, Completion done);

    static void setSynchronous(bool synchronous);
    static bool isSynchronous();
    static void setOnCallingThread(bool onCallingThread);
    // Blocks until every save asked for so far is written (benchmarks, shutdown).
    static void waitUntilIdle();
};

} // namespace engine
