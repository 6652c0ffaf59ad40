/*
 * Passes the path to the page's JavaScript, converted during the call.
 */
#include "web/BrowserPhotos.h"

#include <emscripten.h>

namespace web {

void BrowserPhotos::offer(const std::string& path) {
    EM_ASM({ Module.coralOfferPhoto(UTF8ToString($0)); }, path.c_str());
}

} // namespace web
