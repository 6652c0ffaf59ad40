#pragma once

#include "engine/files/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The resource folder (read only, what the game loads) and the writable folder (settings, the
// screenshot). Both paths end with a separator. A resource path from data is relative and may not
// leave the resource folder: absolute paths, ".." and links that lead out of the folder are refused
// with a log line and read as missing.
class FileUtils {
public:
    FileUtils(std::string resourceDir, std::string writableDir);

    const std::string& resourceDir() const { return resourceDir_; }
    const std::string& writablePath() const { return writableDir_; }

    // False for paths that are absolute or climb with "..": such a path from data reads as missing.
    static bool isAcceptableResourcePath(const std::string& relativePath);
    // One name inside a folder, for files the game names itself: not empty, no separator ('/' or
    // '\\') nor NUL, and neither "." nor "..". Dots elsewhere are fine ("photo..jpg").
    static bool isPlainFileName(const std::string& name);

    // The bytes of any file by its full path; nothing when it is not a readable regular file (a pipe
    // or a device is refused at once, never waited on).
    static std::optional<std::vector<uint8_t>> readFile(const std::string& fullPath);

    // The full path of a resource, or nothing when the path is refused or the file is absent.
    std::optional<std::string> fullPathForResource(const std::string& relativePath) const;
    bool resourceExists(const std::string& relativePath) const;
    // Files the game wrote itself (the saved photo) are named by their full path in the writable
    // folder: writablePath() followed by a relative path that stays inside it.
    bool isInWritableFolder(const std::string& path) const;
    // That path when it names an existing file there, else nothing (no log line: callers report).
    std::optional<std::string> fullPathForWritableFile(const std::string& path) const;
    std::optional<std::vector<uint8_t>> readResource(const std::string& relativePath) const;
    std::optional<std::string> readResourceText(const std::string& relativePath) const;

    // A property list (XML or binary) whose root is an array / a dictionary; empty when missing,
    // malformed or of another root type.
    ValueVector valueVectorFromFile(const std::string& relativePath) const;
    ValueMap valueMapFromFile(const std::string& relativePath) const;
    // The same from bytes already read (particle files, tests).
    static std::optional<Value> parsePropertyList(const std::vector<uint8_t>& bytes);

private:
    std::string resourceDir_;
    std::string writableDir_;
    // The same folders with their links resolved, for telling where a linked file really is.
    std::string resolvedResourceDir_;
    std::string resolvedWritableDir_;
};

} // namespace engine
