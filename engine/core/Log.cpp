/*
 * Sends log lines to standard error and keeps atomic tallies, which are raised before the quiet
 * flag is looked at.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>

namespace engine {
namespace {
std::atomic<bool> quiet{false};
std::atomic<int> warnings{0};
std::atomic<int> errors{0};

void write(const char* level, std::string_view message) {
    if (quiet) return;
    // The length is passed because a string_view need not end in a null.
    std::fprintf(stderr, "[coral] %s: %.*s\n", level, static_cast<int>(message.size()), message.data());
}
} // namespace

void logInfo(std::string_view message) { write("info", message); }
void logWarning(std::string_view message) {
    ++warnings;
    write("warning", message);
}
void logError(std::string_view message) {
    // An error counts as a warning too.
    ++warnings;
    ++errors;
    write("error", message);
}
void setLogQuiet(bool q) { quiet = q; }
int warningCount() { return warnings; }
int errorCount() { return errors; }

} // namespace engine
