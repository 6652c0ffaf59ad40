#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Replaces a file so that a crash at any moment leaves either the old file or the new one, never a
// mix: the bytes go to `temporaryPath` in the same folder, are synced, then renamed over `path`, and
// the folder is synced so the rename itself survives a power cut.
class AtomicFile {
public:
    enum class FolderSync { Done, Failed };
    struct Result {
        bool ok = false;
        std::string error;                      // why it failed, when it did
        FolderSync folderSync = FolderSync::Done; // a failed folder sync keeps the data: not a failure
    };

    // `stopBeforeRename` leaves the temporary file in place and reports failure: it lets tests show
    // what a crash between the two steps leaves behind.
    static Result write(const std::string& path, const std::string& temporaryPath, const void* data,
                        size_t size, bool stopBeforeRename = false);
};

} // namespace engine
