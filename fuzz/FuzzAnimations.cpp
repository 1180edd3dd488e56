// The animation loader: the input is one more file in a copy of the shipped animations folder, so
// a controller or an override can name the shipped clips. Any bytes load or give a DataError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/data/DataError.h"
#include "engine/anim/AnimationLibrary.h"
#include "fuzz/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Fuzz::ScratchFolder scratch;
    static const std::filesystem::path root = Fuzz::CopyShippedAssets(scratch);
    scratch.Write("assets/animations/Fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        Engine::AnimationLibrary(root).LoadFolder("animations");
    } catch (const Engine::DataError&) {
    }
    return 0;
}
