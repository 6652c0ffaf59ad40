/*
 * Turns names into paths inside two folders and reads the files found there. A resource read goes
 * through fullPathForResource, which checks the path's text, then that a regular file exists, then
 * that its resolved location is still inside the folder; readFile loads the bytes and the property
 * list readers parse them. Each folder is kept in two forms: the given one builds and matches
 * paths, the resolved one is what staysInside compares with. Failures come back as nullopt or an
 * empty container.
 */
#include "engine/files/FileUtils.h"

#include "engine/core/Log.h"
#include "engine/files/PropertyList.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

// The closing separator lets callers append a name directly and makes prefix tests end at a folder
// boundary: "/data/" is no prefix of "/database/x", while "/data" would be. An empty folder means
// the current one.
std::string withTrailingSeparator(std::string dir) {
    if (dir.empty()) return "./";
    if (dir.back() != '/') dir += '/';
    return dir;
}

// The folder with every link resolved, ending with a separator.
std::string resolvedFolder(const std::string& dir) {
    std::error_code ec;
    // The weak form also accepts a folder that does not exist yet; if resolving fails, the folder
    // is used as given.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(dir, ec);
    return withTrailingSeparator(ec ? dir : resolved.string());
}

// Whether `full`, with its links resolved, is still inside `root` (a resolved folder).
bool staysInside(const std::string& full, const std::string& root) {
    std::error_code ec;
    // Needs an existing file: for a missing one ec is set and the result is false.
    const std::string resolved = std::filesystem::canonical(full, ec).string();
    return !ec && resolved.size() > root.size() && resolved.compare(0, root.size(), root) == 0;
}

} // namespace

FileUtils::FileUtils(std::string resourceDir, std::string writableDir)
    : resourceDir_(withTrailingSeparator(std::move(resourceDir))),
      writableDir_(withTrailingSeparator(std::move(writableDir))) {
    std::error_code ec;
    std::filesystem::create_directories(writableDir_, ec);
    // A failure is only logged; the object is still built and can read resources.
    if (ec) logWarning("cannot create the writable folder " + writableDir_ + ": " + ec.message());
    resolvedResourceDir_ = resolvedFolder(resourceDir_);
    resolvedWritableDir_ = resolvedFolder(writableDir_);
}

bool FileUtils::isAcceptableResourcePath(const std::string& relativePath) {
    if (relativePath.empty()) return false;
    if (relativePath.find('\0') != std::string::npos) return false;
    if (relativePath.front() == '/' || relativePath.front() == '\\') return false;
    // A drive letter ("C:...") is absolute elsewhere; no resource name has a colon there.
    if (relativePath.size() >= 2 && relativePath[1] == ':') return false;
    // No component may climb out: "..", whichever separator surrounds it.
    size_t start = 0;
    // Components are compared whole, so "a/../b" is refused at its second one while "a..b" passes.
    // After the last component, start becomes size + 1 and ends the loop.
    while (start <= relativePath.size()) {
        size_t stop = relativePath.find_first_of("/\\", start);
        if (stop == std::string::npos) stop = relativePath.size();
        if (relativePath.compare(start, stop - start, "..") == 0) return false;
        start = stop + 1;
    }
    return true;
}

bool FileUtils::isPlainFileName(const std::string& name) {
    // The array is passed with its size because NUL is one of the characters searched for and
    // would end a plain C string.
    static constexpr char kForbidden[] = {'/', '\\', '\0'};
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(kForbidden, 0, sizeof kForbidden) == std::string::npos;
}

std::optional<std::string> FileUtils::fullPathForResource(const std::string& relativePath) const {
    // isAcceptableResourcePath refuses an empty path too; testing it first gives it a message of
    // its own.
    if (relativePath.empty()) {
        logWarning("empty resource path: nothing to read");
        return std::nullopt;
    }
    if (!isAcceptableResourcePath(relativePath)) {
        logWarning("refused resource path \"" + relativePath + "\": it must be relative and stay inside the resources");
        return std::nullopt;
    }
    std::string full = resourceDir_ + relativePath;
    std::error_code ec;
    // An absent file or a folder returns without a log line, which leaves the report to the
    // caller. This must precede staysInside, which would otherwise blame a link for a file that is
    // merely missing.
    if (!std::filesystem::is_regular_file(full, ec)) return std::nullopt;
    if (!staysInside(full, resolvedResourceDir_)) {
        logWarning("refused resource \"" + relativePath + "\": a link leads outside the resources");
        return std::nullopt;
    }
    return full;
}

bool FileUtils::isInWritableFolder(const std::string& path) const {
    // With "/w/" as the writable folder, "/w/a.png" passes, "/w/" alone is too short, and
    // "/w/../x" fails because its remainder climbs out. This looks at text only; links are checked
    // in fullPathForWritableFile.
    return path.size() > writableDir_.size() && path.compare(0, writableDir_.size(), writableDir_) == 0 &&
           isAcceptableResourcePath(path.substr(writableDir_.size()));
}

std::optional<std::string> FileUtils::fullPathForWritableFile(const std::string& path) const {
    if (!isInWritableFolder(path)) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    if (!staysInside(path, resolvedWritableDir_)) return std::nullopt;
    return path;
}

bool FileUtils::resourceExists(const std::string& relativePath) const {
    return fullPathForResource(relativePath).has_value();
}

std::optional<std::vector<uint8_t>> FileUtils::readResource(const std::string& relativePath) const {
    std::optional<std::string> full = fullPathForResource(relativePath);
    if (!full) return std::nullopt;
    return readFile(*full);
}

std::optional<std::vector<uint8_t>> FileUtils::readFile(const std::string& fullPath) {
    // Non-blocking, so a pipe or device put where a file should be is refused instead of waited on.
    int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // Examines the opened descriptor rather than the path, so the file checked is the very file
    // read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    // The size is only a hint for the allocation; the loop reads until end of file, so a file
    // whose length changes meanwhile is still read to its actual end.
    bytes.reserve(size_t(info.st_size));
    uint8_t chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    // An empty file gives an empty vector, which differs from the nullopt of a failed read.
    return bytes;
}

std::optional<std::string> FileUtils::readResourceText(const std::string& relativePath) const {
    std::optional<std::vector<uint8_t>> bytes = readResource(relativePath);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

ValueVector FileUtils::valueVectorFromFile(const std::string& relativePath) const {
    std::optional<std::vector<uint8_t>> bytes = readResource(relativePath);
    if (!bytes) {
        // A refused path has been reported already.
        if (isAcceptableResourcePath(relativePath)) logWarning("property list missing: " + relativePath);
        return {};
    }
    std::optional<Value> root = parsePropertyList(*bytes);
    // A wrong root type gives the same empty result as a missing file, so callers can tell them
    // apart from an empty list only by the log.
    if (!root || root->type() != Value::Type::Vector) {
        logWarning("property list " + relativePath + " is not a readable list");
        return {};
    }
    return root->asVector();
}

ValueMap FileUtils::valueMapFromFile(const std::string& relativePath) const {
    std::optional<std::vector<uint8_t>> bytes = readResource(relativePath);
    if (!bytes) {
        // A refused path has been reported already.
        if (isAcceptableResourcePath(relativePath)) logWarning("property list missing: " + relativePath);
        return {};
    }
    std::optional<Value> root = parsePropertyList(*bytes);
    if (!root || root->type() != Value::Type::Map) {
        logWarning("property list " + relativePath + " is not a readable dictionary");
        return {};
    }
    return root->asMap();
}

std::optional<Value> FileUtils::parsePropertyList(const std::vector<uint8_t>& bytes) {
    return PropertyList::parse(bytes);
}

} // namespace engine
