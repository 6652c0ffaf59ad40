/*
 * Compresses RGBA pixels to a JPEG in memory, then hands the bytes to an atomic file write. Saving
 * encodes first and goes near the file only when there are bytes, so a failed encode leaves an
 * existing file as it was.
 */
#include "engine/render/JpegWriter.h"

#include "engine/files/AtomicFile.h"

#include <turbojpeg.h>


namespace engine {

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
    // Null asks TurboJPEG to allocate the output itself; the bytes are copied into `out` before
    // tjFree releases it.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    int rc = tjCompress2(handle, image.rgba.data(), image.width, image.width * 4, image.height, TJPF_RGBX,
                         &buffer, &size, TJSAMP_420, quality, TJFLAG_FASTDCT);
    std::vector<uint8_t> out;
    // The error text is read while the handle still exists, so tjDestroy has to come later.
    if (rc == 0) out.assign(buffer, buffer + size);
    else error = std::string("JPEG encoding failed: ") + tjGetErrorStr2(handle);
    tjFree(buffer);
    tjDestroy(handle);
    return out;
}

bool JpegWriter::save(const Image& image, const std::string& path, int quality, std::string& error) {
    std::vector<uint8_t> bytes = encode(image, quality, error);
    if (bytes.empty()) return false;
    // Saves may overlap (the save thread, another process on the same folder): each write has its
    // own temporary file.
    AtomicFile::Result written = AtomicFile::write(path, bytes.data(), bytes.size());
    if (!written.ok) error = written.error;
    return written.ok;
}

} // namespace engine
