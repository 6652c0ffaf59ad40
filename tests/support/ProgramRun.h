#pragma once

#include <string>
#include <vector>

namespace test {

// What a program run left: its exit code (or -1 when it could not start or was killed) and what
// it printed.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    // Runs `program` with `arguments` (no shell), waits for it, and keeps both outputs.
    static ProgramRun run(const std::string& program, const std::vector<std::string>& arguments);
};

} // namespace test
