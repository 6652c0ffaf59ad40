#pragma once

#include <string_view>

namespace engine {

// One line to standard error, prefixed with the level. Missing files and bad data are warnings;
// they never stop the game.
void logInfo(std::string_view message);
void logWarning(std::string_view message);
void logError(std::string_view message);

// Tests may turn the output off; counts keep going so a test can check that a warning was logged.
void setLogQuiet(bool quiet);
int warningCount();
// Errors alone (the random player's runs fail on any).
int errorCount();

} // namespace engine
