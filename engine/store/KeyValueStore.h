#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Booleans, integers and strings under text keys, kept in a property-list file. Reads give the
// reader's default for absent keys (or keys of another type); writes are seen at once and reach the
// disk at the end of a frame with changes, or at flush. The file is replaced atomically, so a crash
// never leaves half a file. A corrupt or unreadable file (or anything but a plain file: a link, a
// folder, a pipe) is renamed with a ".bad" suffix and the store starts empty, with a warning; keys and
// texts over 4096 bytes are left out.
class KeyValueStore {
public:
    explicit KeyValueStore(std::string filePath);

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    bool contains(const std::string& key) const { return values_.count(key) != 0; }

    // Writes the file now (when anything changed since the last write). True on success.
    bool flush();
    // Called by the director at the end of every frame. After a failed write the retries back off
    // (a frame, two, four... up to a few seconds) so a full disk costs neither time nor log lines.
    void saveIfDirty();
    bool isDirty() const { return dirty_; }
    const std::string& filePath() const { return path_; }
    // Called after every write that reached the file (not for a flush with nothing new, nor a
    // failed write): where the folder is itself a copy, as a browser's storage is, the host copies
    // it on from here.
    void setWriteObserver(std::function<void()> observer) { writeObserver_ = std::move(observer); }

    // For tests: the next write stops after the temporary file is complete and synced, as if the
    // process died before the rename. The write reports failure; the old file stays in place, and
    // the temporary it left is named by interruptedTemporary().
    void interruptNextWriteBeforeRename() { interruptBeforeRename_ = true; }
    const std::string& interruptedTemporary() const { return lastLeftBehind_; }

private:
    using Value = std::variant<bool, int, std::string>;
    void load();
    // Renames the file that cannot be read out of the way, so the next start is clean.
    void setAside(const std::string& why);
    void set(const std::string& key, Value v);
    // Empty on success, else what went wrong.
    std::string writeFile();

    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool interruptBeforeRename_ = false;
    std::function<void()> writeObserver_;
    std::string lastLeftBehind_;
    bool failing_ = false;      // the last write failed (logged once until one succeeds)
    bool folderSyncWarned_ = false;
    int framesUntilRetry_ = 0;  // frames saveIfDirty waits before trying again
    int retryInterval_ = 0;     // grows after each failure
};

} // namespace engine
