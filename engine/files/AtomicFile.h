#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Replaces a file so that a crash at any moment leaves either the old file or the new one, never a
// mix: the bytes go to a temporary file in the same folder, are synced, then renamed over `path`,
// and the folder is synced so the rename itself survives a power cut. Each write makes its own
// temporary ("<path>.tmp-<process>-<n>"), created exclusively and never through a link, so
// overlapping saves do not meet and nothing planted under that name is written through.
class AtomicFile {
public:
    enum class FolderSync { Done, Failed };
    struct Result {
        bool ok = false;
        std::string error;                      // why it failed, when it did
        FolderSync folderSync = FolderSync::Done; // a failed folder sync keeps the data: not a failure
        std::string leftBehind;                 // the temporary file kept by `stopBeforeRename`
    };

    // `stopBeforeRename` leaves the temporary file in place and reports failure: it lets tests show
    // what a crash between the two steps leaves behind.
    static Result write(const std::string& path, const void* data, size_t size, bool stopBeforeRename = false);

    // Whether `name` (a file name in the same folder) is one of `path`'s temporaries.
    static bool isTemporaryOf(const std::string& path, const std::string& name);
    // Deletes the temporaries that writes to `path` killed mid-way left behind. Only for a moment
    // when no write to `path` runs (a store's start); the number removed.
    static int removeLeftovers(const std::string& path);
};

} // namespace engine
