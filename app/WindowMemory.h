#pragma once

#include <string>

namespace app {

// The desktop window's size and full-screen state, kept between runs in "CoralParlourWindow.plist"
// in the writable folder (apart from the game's settings). A missing, corrupt or odd file reads as
// nothing remembered.
class WindowMemory {
public:
    // resources-not-loaded: "CoralParlourWindow.plist"  (the writable folder's, never a resource)
    static constexpr const char* kFile = "CoralParlourWindow.plist";
    // Past this a remembered size is taken for a broken file.
    static constexpr int kLargest = 16384;

    struct State {
        int width = 0; // window points when not full screen; 0: none remembered
        int height = 0;
        bool fullscreen = false;
        bool operator==(const State&) const = default;
    };

    explicit WindowMemory(std::string writableDir);
    State load() const;
    // False (with a log line) when the file cannot be written.
    bool save(const State& state) const;

private:
    std::string path_;
};

} // namespace app
