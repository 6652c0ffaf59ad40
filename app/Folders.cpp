/*
 * Works out the folders the program reads and writes from environment variables, the password
 * database, SDL and paths set at build time. An empty string means there is no such folder, and
 * callers get it instead of an exception or an error code. defaultWritableDir() removes bad XDG
 * variables before SDL reads them, which changes the environment for the whole process.
 * picturesDir() without arguments gathers the texts, and its overload decides from them alone.
 */
#include "app/Folders.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

#ifndef CORAL_BUILD_RESOURCE_DIR
#define CORAL_BUILD_RESOURCE_DIR ""
#endif
#ifndef CORAL_INSTALLED_RESOURCES
// Joined to the executable's folder by installedOrBuilt(): for a program in /opt/x/bin/ it
// resolves to /opt/x/share/coral-parlour/resources.
#define CORAL_INSTALLED_RESOURCES "../share/coral-parlour/resources"
#endif
#ifndef CORAL_BUILD_DOCS_DIR
#define CORAL_BUILD_DOCS_DIR ""
#endif
#ifndef CORAL_INSTALLED_DOCS
#define CORAL_INSTALLED_DOCS "../share/doc/coral-parlour"
#endif

namespace fs = std::filesystem;

namespace app {
namespace {

std::string variable(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// The error_code overload makes a path that cannot be examined count as no directory instead of
// throwing.
bool isDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// The XDG_PICTURES_DIR line of a user-dirs.dirs file: `XDG_PICTURES_DIR="$HOME/Pictures"`.
// Values are absolute or start with $HOME; "$HOME" alone means the folder is turned off.
std::string picturesFromUserDirs(const std::string& home, const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::string found;
    while (std::getline(lines, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        line = line.substr(start);
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        size_t end = value.find_last_not_of(" \t\r");
        value = end == std::string::npos ? std::string() : value.substr(0, end + 1);
        // The size check comes first because a lone quote is both front and back, and taking two
        // from its length of 1 would wrap around.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            std::string rest = value.substr(5);
            if (rest.empty() || rest == "/") continue;
            // Rejects names that merely begin the same way, such as "$HOMES/x". With home
            // /home/me, "$HOME/Pictures" leaves "/Pictures" and becomes /home/me/Pictures.
            if (rest.front() != '/') continue;
            value = home + rest;
        } else if (!isAbsolute(value)) {
            continue;
        }
        found = value; // the last valid line wins, as xdg-user-dirs reads it
    }
    return found;
}

std::string executableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string dir = base;
    SDL_free(base);
    return dir;
}

} // namespace

// An empty path stays empty; adding the slash would turn "no folder" into the root.
std::string Folders::withSeparator(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

void Folders::dropInvalidXdgVariables() {
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"}) {
        const char* value = std::getenv(name);
        if (value && !isAbsolute(value)) unsetenv(name);
    }
}

std::string Folders::home() {
    std::string h = variable("HOME");
    if (isAbsolute(h)) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && isAbsolute(pw->pw_dir)) return pw->pw_dir;
    return {};
}

std::string Folders::defaultWritableDir() {
    dropInvalidXdgVariables();
    // Without XDG_DATA_HOME SDL falls back to $HOME/.local/share; without a home there is no place.
    if (variable("XDG_DATA_HOME").empty() && !isAbsolute(variable("HOME"))) return {};
    // Must come after the checks above, since SDL reads the same variables and creates the folder
    // as it answers.
    char* path = SDL_GetPrefPath("", "CoralParlour");
    if (!path) return {};
    std::string dir = path;
    SDL_free(path);
    return withSeparator(dir);
}

std::string Folders::picturesDir(const std::string& home, const std::string& variable,
                                 const std::string& userDirsText) {
    // An absolute variable wins even when no home is known; a relative one is treated as unset and
    // the search goes on.
    if (isAbsolute(variable)) return withSeparator(variable);
    if (home.empty()) return {};
    if (std::string named = picturesFromUserDirs(home, userDirsText); !named.empty())
        return withSeparator(named);
    return withSeparator(home + "/Pictures");
}

std::string Folders::picturesDir() {
    std::string h = home();
    std::string config = variable("XDG_CONFIG_HOME");
    if (!isAbsolute(config)) config = h.empty() ? std::string() : h + "/.config";
    std::string userDirs;
    if (!config.empty()) {
        // A file that is missing or cannot be opened leaves the text empty, and the overload then
        // settles on ~/Pictures.
        std::ifstream in(config + "/user-dirs.dirs");
        std::ostringstream text;
        text << in.rdbuf();
        userDirs = text.str();
    }
    return picturesDir(h, variable("XDG_PICTURES_DIR"), userDirs);
}

namespace {

// The installed folder at `installed` (relative to the executable's folder), else `built`.
std::string installedOrBuilt(const char* installed, const char* built) {
    if (std::string exe = executableDir(); !exe.empty()) {
        std::error_code ec;
        // Resolves the ".." and any links, and accepts parts that do not exist, so a missing
        // install is caught by the directory test and the build tree gets its turn.
        fs::path folder = fs::weakly_canonical(fs::path(exe) / installed, ec);
        if (!ec && isDirectory(folder.string())) return Folders::withSeparator(folder.string());
    }
    if (isDirectory(built)) return Folders::withSeparator(built);
    return {};
}

} // namespace

std::string Folders::defaultResourceDir() {
    return installedOrBuilt(CORAL_INSTALLED_RESOURCES, CORAL_BUILD_RESOURCE_DIR);
}

std::string Folders::defaultDocsDir() {
    return installedOrBuilt(CORAL_INSTALLED_DOCS, CORAL_BUILD_DOCS_DIR);
}

} // namespace app
