/*
 * Data passes from createTemporary through writeAll, fsync and close to the rename that puts it in
 * place. A failure up to and including the rename leaves the target as it was and unlinks the
 * temporary, unless stopBeforeRename asked to keep it. The name built in createTemporary is what
 * isTemporaryOf recognises and removeLeftovers deletes by, so the three must change together.
 */
#include "engine/files/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* kTemporaryMark = ".tmp-";
// Names taken by others (a stale file, something planted) are skipped; this many tries is plenty.
constexpr int kNameAttempts = 64;

// Reads errno at the moment of the call, so it has to run before a close or unlink that could
// overwrite it.
std::string errnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// Through short writes and interruptions.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A new temporary file beside `path`, opened for writing; -1 with errno set when none can be made.
int createTemporary(const std::string& path, std::string& temp) {
    // The process id in the name keeps processes apart, and this shared atomic counter keeps
    // threads of one process apart.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temp = path + kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a taken name is worth another try; another error, such as a missing folder, goes
        // back at once with its errno.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

AtomicFile::Result AtomicFile::write(const std::string& path, const void* data, size_t size, bool stopBeforeRename) {
    Result result;
    std::string temp;
    int fd = createTemporary(path, temp);
    if (fd < 0) {
        result.error = errnoText("cannot create a temporary file beside " + path);
        return result;
    }
    // The bytes must be on disk before the rename, or a power cut could leave the new name on
    // incomplete contents.
    bool written = writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    if (!written) result.error = errnoText("cannot write " + temp);
    // The descriptor is closed even after a failed write, but the first error is the one reported.
    if (::close(fd) != 0 && written) {
        written = false;
        result.error = errnoText("cannot close " + temp);
    }
    if (!written) {
        ::unlink(temp.c_str());
        return result;
    }
    if (stopBeforeRename) {
        result.error = "stopped before the rename";
        result.leftBehind = temp;
        return result;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        result.error = errnoText("cannot rename " + temp + " onto " + path);
        ::unlink(temp.c_str());
        return result;
    }
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // The new file is already in place here, so a failed sync is noted in folderSync and ok still
    // becomes true.
    if (!syncFolder(folder.empty() ? std::string(".") : folder.string())) result.folderSync = FolderSync::Failed;
    result.ok = true;
    return result;
}

bool AtomicFile::isTemporaryOf(const std::string& path, const std::string& name) {
    const std::string prefix = std::filesystem::path(path).filename().string() + kTemporaryMark;
    // Something must follow the mark: for "a.dat", "a.dat.tmp-12-0" matches and "a.dat.tmp-" does
    // not.
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

int AtomicFile::removeLeftovers(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!isTemporaryOf(path, entry.path().filename().string())) continue;
        // A link is removed itself, never what it points to.
        if (std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

} // namespace engine
