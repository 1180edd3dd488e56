// The reader of `--input` scripts: any bytes give a script or an InputScriptError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        Engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.jsonl");
    } catch (const Engine::InputScriptError&) {
    }
    return 0;
}
