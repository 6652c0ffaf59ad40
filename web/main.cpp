#include "web/WebApp.h"

#include <emscripten.h>

#include <string>
#include <vector>

// The page's back navigation, as the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void coral_back() {
    web::WebApp::back();
}

// The game's state for whoever drives the page (a browser test), as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* coral_status() {
    static std::string text;
    text = web::WebApp::status();
    return text.c_str();
}

// The arguments are the page address's options (see index.html).
int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return web::WebApp::start(arguments) ? 0 : 1;
}
