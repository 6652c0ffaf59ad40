#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PlistHandle.h"
#include "engine/files/PropertyList.h"

#include <plist/plist.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
namespace {

// The longest a failing save waits between attempts: 512 frames, about eight seconds.
constexpr int kMaxRetryInterval = 512;
// Keys and texts the game stores are names and short words; anything longer in the file is not
// ours, and keeping it would rewrite it on every save.
constexpr size_t kLongestText = 4096;

std::string parentFolder(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

} // namespace

KeyValueStore::KeyValueStore(std::string filePath) : path_(std::move(filePath)) { load(); }

void KeyValueStore::load() {
    // What saves cut short by a kill left behind: nothing else writes this file now.
    AtomicFile::removeLeftovers(path_);
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path_, ec);
    if (status.type() == std::filesystem::file_type::not_found) return; // the first run: nothing saved yet
    if (ec) {
        logWarning("settings file " + path_ + " cannot be checked (" + ec.message() + "); starting empty");
        return;
    }
    // A link could lead anywhere; the store reads and writes its own file only.
    if (status.type() != std::filesystem::file_type::regular) {
        setAside("is not a plain file");
        return;
    }
    std::optional<std::vector<uint8_t>> bytes = FileUtils::readFile(path_);
    if (!bytes) {
        setAside("cannot be read");
        return;
    }
    std::optional<engine::Value> root = PropertyList::parse(*bytes);
    if (!root || root->type() != engine::Value::Type::Map) {
        setAside("is corrupt");
        return;
    }
    // Only the three kinds the store writes are kept; anything else reads as the default.
    size_t tooLong = 0;
    for (const auto& [key, item] : root->asMap()) {
        if (key.size() > kLongestText) {
            ++tooLong;
            continue;
        }
        switch (item.type()) {
        case engine::Value::Type::Bool: values_[key] = item.asBool(); break;
        case engine::Value::Type::Integer: {
            // Integers an int cannot hold are not ours: leave them out rather than clamp them.
            long long v = item.asLongLong();
            if (v >= INT_MIN && v <= INT_MAX) values_[key] = int(v);
            break;
        }
        case engine::Value::Type::String:
            if (item.asString().size() > kLongestText) ++tooLong;
            else values_[key] = item.asString();
            break;
        default: break;
        }
    }
    if (tooLong > 0)
        logWarning("settings file " + path_ + ": " + std::to_string(tooLong) + " key(s) or text(s) longer than " +
                   std::to_string(kLongestText) + " bytes left out");
}

void KeyValueStore::setAside(const std::string& why) {
    const std::string aside = path_ + ".bad";
    if (::rename(path_.c_str(), aside.c_str()) == 0)
        logWarning("settings file " + path_ + " " + why + "; kept as " + aside + ", starting empty");
    else
        logWarning("settings file " + path_ + " " + why + " and cannot be set aside (" + std::strerror(errno) +
                   "); starting empty, the next save replaces it");
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const bool* v = std::get_if<bool>(&it->second);
    return v ? *v : defaultValue;
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void KeyValueStore::setBool(const std::string& key, bool value) { set(key, value); }
void KeyValueStore::setInt(const std::string& key, int value) { set(key, value); }
void KeyValueStore::setString(const std::string& key, const std::string& value) { set(key, value); }

void KeyValueStore::set(const std::string& key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == v) return; // nothing new to save
    values_[key] = std::move(v);
    dirty_ = true;
}

void KeyValueStore::saveIfDirty() {
    if (!dirty_) return;
    if (framesUntilRetry_ > 0) {
        --framesUntilRetry_;
        return;
    }
    flush();
}

bool KeyValueStore::flush() {
    if (!dirty_) return true;
    std::string error = writeFile();
    if (!error.empty()) {
        if (!failing_) logWarning("settings not saved to " + path_ + ": " + error + "; keeping them in memory and retrying");
        failing_ = true;
        retryInterval_ = retryInterval_ == 0 ? 1 : std::min(retryInterval_ * 2, kMaxRetryInterval);
        framesUntilRetry_ = retryInterval_;
        return false;
    }
    if (failing_) logInfo("settings saved to " + path_ + " again");
    failing_ = false;
    retryInterval_ = 0;
    framesUntilRetry_ = 0;
    dirty_ = false;
    if (writeObserver_) writeObserver_();
    return true;
}

std::string KeyValueStore::writeFile() {
    PlistHandle root(plist_new_dict());
    for (const auto& [key, value] : values_) {
        plist_t item = nullptr;
        if (const bool* b = std::get_if<bool>(&value)) item = plist_new_bool(*b ? 1 : 0);
        else if (const int* i = std::get_if<int>(&value)) item = plist_new_uint(static_cast<uint64_t>(static_cast<int64_t>(*i)));
        else item = plist_new_string(std::get<std::string>(value).c_str());
        plist_dict_set_item(static_cast<plist_t>(root.get()), key.c_str(), item);
    }
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(static_cast<plist_t>(root.get()), &xml, &length);
    if (!xml) return "the property list could not be encoded";
    std::unique_ptr<char, void (*)(char*)> xmlOwner(xml, plist_to_xml_free);

    const std::string folder = parentFolder(path_);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create " + folder + ": " + ec.message();

    AtomicFile::Result result = AtomicFile::write(path_, xml, length, interruptBeforeRename_);
    interruptBeforeRename_ = false;
    lastLeftBehind_ = result.leftBehind;
    if (!result.ok) return result.error;
    // The data is safe either way; a folder that cannot be synced (some file systems refuse) only
    // risks losing this save in a power cut, so it is logged once and not a failure.
    if (result.folderSync == AtomicFile::FolderSync::Failed && !folderSyncWarned_) {
        folderSyncWarned_ = true;
        logWarning("cannot sync the folder " + folder);
    }
    return {};
}

} // namespace engine
