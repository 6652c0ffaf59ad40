/*
 * Copies a photo into the gallery folder under a name that is still free. The source is read whole
 * before any folder or file is made, so an unreadable or empty one leaves nothing behind. The copy
 * is then claimed, written, flushed and closed in that order, and its path is returned only once
 * all of that has succeeded.
 */
#include "app/PhotoGallery.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace app {
namespace {

// Bounds the search for a free name: the last one tried ends in " 1000".
constexpr int kMostPerSecond = 1000;

std::string stamp(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &local);
    return text;
}

// write() may take fewer bytes than asked, so each round resumes at `done`, and a call interrupted
// by a signal is repeated. The fsync result counts too, because a disk error may show up only
// there.
bool writeAll(int fd, const std::vector<char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return ::fsync(fd) == 0;
}

} // namespace

PhotoGallery::PhotoGallery(std::string picturesDir, Clock clock)
    : picturesDir_(std::move(picturesDir)), clock_(std::move(clock)) {}

std::string PhotoGallery::folder() const {
    if (picturesDir_.empty()) return {};
    return (fs::path(picturesDir_) / "CoralParlour").string();
}

std::string PhotoGallery::add(const std::string& source) {
    if (picturesDir_.empty()) {
        engine::logWarning("gallery: no pictures folder (no home); the photo stays in " + source);
        return {};
    }
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        engine::logWarning("gallery: cannot read " + source);
        return {};
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        engine::logWarning("gallery: " + source + " is empty; nothing copied");
        return {};
    }

    std::error_code ec;
    fs::path dir = folder();
    fs::create_directories(dir, ec);
    // create_directories returns false for a folder that already exists, so the error code and a
    // look at the path decide instead.
    if (ec || !fs::is_directory(dir, ec)) {
        engine::logWarning("gallery: cannot make the folder " + dir.string() +
                           (ec ? ": " + ec.message() : ""));
        return {};
    }

    std::string base = "CoralParlour " + stamp(clock_());
    for (int n = 1; n <= kMostPerSecond; ++n) {
        fs::path target = dir / (n == 1 ? base + ".jpg" : base + " " + std::to_string(n) + ".jpg");
        // O_EXCL makes the check and the creation one step, so two programs cannot claim the same
        // name. A taken name moves on to the next number; any other error ends the attempt.
        int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            engine::logWarning("gallery: cannot create " + target.string() + ": " + std::strerror(errno));
            return {};
        }
        bool written = writeAll(fd, bytes);
        bool closed = ::close(fd) == 0;
        if (!written || !closed) {
            engine::logWarning("gallery: writing " + target.string() + " failed: " + std::strerror(errno));
            ::unlink(target.c_str());
            return {};
        }
        engine::logInfo("gallery: saved " + target.string());
        return target.string();
    }
    engine::logWarning("gallery: too many photos in one second; " + base + " not saved");
    return {};
}

} // namespace app
