#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "engine/audio/SoundDescription.h"

namespace Engine {

/// What one file of assets/sounds/ describes.
using SoundFile = std::variant<SoundDescription, MusicDescription, MasterBusDescription>;

/// Reads one file of assets/sounds/: a sound ("type": "sound"), a music loop ("type": "music") or
/// the master bus ("type": "master"). Every mistake throws DataError naming `fileName`, the place
/// in the file (`tones[1].decay`), and what was expected, ranges included. `name` is the sound's
/// name (the file's stem).
SoundFile ReadSoundFile(const nlohmann::json& root, const std::string& fileName, const std::string& name);

/// The MIDI note number of a note name such as "C4", "F#3" or "Bb2"; -1 when it is not one.
int ParseNoteName(std::string_view text);

}  // namespace Engine
