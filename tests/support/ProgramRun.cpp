/*
 * Starts a child process with its output streams sent to files in a fresh temporary folder, waits
 * for it, then reads the files back and removes the folder. Because the output goes to files, not
 * pipes, a child that prints a lot cannot block while the parent waits. Standard input is
 * /dev/null, so a child that reads it sees end of file at once.
 */
#include "tests/support/ProgramRun.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

ProgramRun ProgramRun::run(const std::string& program, const std::vector<std::string>& arguments) {
    ProgramRun result;
    std::string folder = (std::filesystem::temp_directory_path() / "coral-run-XXXXXX").string();
    if (!mkdtemp(folder.data())) return result;
    std::string outPath = folder + "/out", errPath = folder + "/err";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> words;
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers reach into the strings of `words`, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc == 0) {
        int status = 0;
        // A signal can interrupt the wait; only EINTR tries again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // An exit status exists only after a normal exit; death by signal gives -1.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    result.out = readAll(outPath);
    result.err = readAll(errPath);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return result;
}

} // namespace test
