#include "engine/render/JpegWriter.h"

#include <turbojpeg.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

std::string systemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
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

} // namespace

std::vector<uint8_t> JpegWriter::encode(const Image& image, int quality, std::string& error) {
    if (image.empty() || image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) {
        error = "no pixels to encode";
        return {};
    }
    tjhandle handle = tjInitCompress();
    if (!handle) {
        error = "cannot start the JPEG encoder";
        return {};
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    int rc = tjCompress2(handle, image.rgba.data(), image.width, image.width * 4, image.height, TJPF_RGBX,
                         &buffer, &size, TJSAMP_420, quality, TJFLAG_FASTDCT);
    std::vector<uint8_t> out;
    if (rc == 0) out.assign(buffer, buffer + size);
    else error = std::string("JPEG encoding failed: ") + tjGetErrorStr2(handle);
    tjFree(buffer);
    tjDestroy(handle);
    return out;
}

bool JpegWriter::writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                                     std::string& error) {
    static std::atomic<unsigned> counter{0};
    std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = systemError("cannot create", temp);
        return false;
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size());
    if (!ok) error = systemError("cannot write", temp);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = systemError("cannot sync", temp);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = systemError("cannot close", temp);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = systemError("cannot rename onto", path);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself is durable only once the folder is synced.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool JpegWriter::save(const Image& image, const std::string& path, int quality, std::string& error) {
    std::vector<uint8_t> bytes = encode(image, quality, error);
    if (bytes.empty()) return false;
    return writeFileAtomically(path, bytes, error);
}

} // namespace engine
