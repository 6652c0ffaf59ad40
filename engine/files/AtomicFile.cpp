#include "engine/files/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace engine {
namespace {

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

} // namespace

AtomicFile::Result AtomicFile::write(const std::string& path, const std::string& temp, const void* data,
                                     size_t size, bool stopBeforeRename) {
    Result result;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        result.error = errnoText("cannot open " + temp);
        return result;
    }
    bool written = writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    if (!written) result.error = errnoText("cannot write " + temp);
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
        return result;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        result.error = errnoText("cannot rename " + temp + " onto " + path);
        ::unlink(temp.c_str());
        return result;
    }
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!syncFolder(folder.empty() ? std::string(".") : folder.string())) result.folderSync = FolderSync::Failed;
    result.ok = true;
    return result;
}

} // namespace engine
