#pragma once

#include "tests/support/Picture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace test {

// The real program, headless and seeded, playing a script in a temporary folder of its own: the
// writable folder is `data/`, the run's records and shots go to `out/`. The folder and everything
// in it go when this does. Each play runs the program again in the same folder.
class ScriptedRun {
public:
    explicit ScriptedRun(int seed = 5);

    // Plays the script file with the resources of the build and any further options
    // ({"--scene", "SpaScene"}).
    const ProgramRun& play(const std::filesystem::path& script, const std::vector<std::string>& options = {});
    // The same for a script given as text.
    const ProgramRun& playText(const std::string& script, const std::vector<std::string>& options = {});
    // What the last play left.
    const ProgramRun& result() const { return result_; }

    const std::filesystem::path& folder() const { return folder_.path(); }
    std::filesystem::path data() const { return folder_ / "data"; }
    std::filesystem::path out() const { return folder_ / "out"; }
    // The game's settings file in the writable folder.
    std::string settingsFile() const { return (data() / "CoralParlour.plist").string(); }

    // The records of one of the run's `.jsonl` files.
    std::vector<nlohmann::json> records(const std::string& file) const;
    // Each scene change as "<scene>/<transition>".
    std::vector<std::string> sceneChanges() const;
    // When each effect of that file started.
    std::vector<double> effectTimes(const std::string& file) const;
    // How many effects of that file started after `after` seconds.
    int effectCount(const std::string& file, double after = -1) const;
    // When each message of that method was sent; with an event, only the "logEvent"-like messages of it.
    std::vector<double> messageTimes(const std::string& method, const std::string& event = {}) const;
    // A shot the script took, by its name (empty when it was not taken).
    Picture shot(const std::string& name) const;

private:
    int seed_;
    TempFolder folder_{"coral-e2e"};
    ProgramRun result_;
};

} // namespace test
