/*
 * Checks an address and passes it on without waiting for the result: to a new tab in a browser
 * build, otherwise to an xdg-open process. open() does the check itself, so callers need not do it
 * first.
 */
#include "app/UrlOpener.h"

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;
#endif

namespace app {

bool UrlOpener::isOpenable(const std::string& url) {
    if (url.size() > 2048) return false;
    // Read as unsigned, so bytes of 0x80 and above pass; as negative chars they would fail the
    // test for control characters and spaces.
    for (unsigned char c : url) {
        if (c <= ' ' || c == 0x7f) return false;
    }
    for (const char* scheme : {"https://", "file:///"}) {
        if (url.rfind(scheme, 0) == 0 && url.size() > std::char_traits<char>::length(scheme)) return true;
    }
    return false;
}

bool UrlOpener::open(const std::string& url) {
    if (!isOpenable(url)) {
        engine::logWarning("links: not opening '" + url + "' (only https and local file addresses)");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In a browser page: a new tab, which gets no hold on the game's page.
    if (url.rfind("https://", 0) != 0) {
        engine::logWarning("links: not opening '" + url + "' (a page opens only https addresses)");
        return false;
    }
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
#else
    pid_t pid = 0;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    // The result is an error number, not -1 with errno. Zero means only that the process was
    // started.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        engine::logWarning("links: cannot start xdg-open for " + url);
        return false;
    }
    // Reap it whenever it finishes, so no zombie is left.
    std::thread([pid] {
        // The thread outlives this call, so it holds its own copy of the pid.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
#endif
    engine::logInfo("links: opening " + url);
    return true;
}

} // namespace app
