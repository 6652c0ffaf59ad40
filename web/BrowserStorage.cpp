/*
 * Hands saving to the page's JavaScript; no result comes back.
 */
#include "web/BrowserStorage.h"

#include <emscripten.h>

namespace web {

void BrowserStorage::save() {
    EM_ASM({ Module.coralSaveStorage(); });
}

} // namespace web
