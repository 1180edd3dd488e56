// The sound loader: the input is the one file of an assets folder's sounds/, read and rendered as
// the game does at start. Any bytes give a sound, a music loop or a DataError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/audio/SoundBank.h"
#include "engine/data/DataError.h"
#include "fuzz/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Fuzz::ScratchFolder scratch;
    scratch.Write("assets/sounds/fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        Engine::SoundBank::LoadFolder(scratch.Path() / "assets");
    } catch (const Engine::DataError&) {
    }
    return 0;
}
