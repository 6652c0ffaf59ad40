#pragma once

#include <string>

namespace app {

// Where the program keeps things on the desktop. Paths end with a separator.
class Folders {
public:
    // XDG rules: a base directory variable that is empty or relative is to be ignored. SDL 2.26
    // would otherwise make its preference folder at the root of the file system ("" + "/app"), so
    // such variables are removed from this process before SDL reads them.
    static void dropInvalidXdgVariables();

    // SDL's preference path for the game (~/.local/share/CoralParlour/), created when missing;
    // empty when there is no home to put it in.
    static std::string defaultWritableDir();

    // The user's pictures folder: $XDG_PICTURES_DIR when absolute, else the one that
    // ~/.config/user-dirs.dirs names, else ~/Pictures. Empty when there is no home.
    static std::string picturesDir();
    // The same from given texts (for tests): the home, the variable, the user-dirs file's text.
    static std::string picturesDir(const std::string& home, const std::string& variable,
                                   const std::string& userDirsText);

    // The resource folder when none is given: the installed one beside the executable
    // (<prefix>/share/coral-parlour/resources), else the build tree's. Empty when neither exists.
    static std::string defaultResourceDir();
    // The program's documents (the README, the privacy statement) that its links may open: the
    // installed <prefix>/share/doc/coral-parlour, else the build tree's copy. Empty when neither exists.
    static std::string defaultDocsDir();

    // The user's home: $HOME when absolute, else the password database's; empty when unknown.
    static std::string home();
    static std::string withSeparator(std::string path);
};

} // namespace app
