// The script language: any text parses to commands or to a line-numbered error.

#include "app/Script.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::Script script = app::Script::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!script.ok()) (void)script.error()->describe("fuzz.txt");
    (void)script.writesFiles();
    return 0;
}
