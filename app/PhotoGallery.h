#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace app {

// The desktop's photo gallery: pictures copied into <pictures>/CoralParlour/ under names made of
// the local time ("CoralParlour 2026-05-01 14-03-22.jpg", then " 2", " 3"... within one second).
// A file is created only where none exists, so no photo is ever overwritten.
class PhotoGallery {
public:
    using Clock = std::function<std::time_t()>;

    explicit PhotoGallery(
        std::string picturesDir, Clock clock = [] { return std::time(nullptr); });

    // Copies `source` in; the new file's path, or empty after one log line saying why not.
    std::string add(const std::string& source);
    std::string folder() const;

private:
    std::string picturesDir_;
    Clock clock_;
};

} // namespace app
