#include "web/WebApp.h"

#include <emscripten.h>

// The page's back navigation, as the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void coral_back() {
    web::WebApp::back();
}

int main() {
    return web::WebApp::start() ? 0 : 1;
}
