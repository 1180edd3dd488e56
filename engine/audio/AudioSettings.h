#pragma once
#include <string_view>

#include "engine/audio/AudioServer.h"

namespace Engine {

class Store;

/// The player's volume settings in the store, under keys of their own: three floats (0 to 1)
/// and a mute flag (0 or 1). Absent keys read as full volume, not muted.
struct AudioSettings {
    static constexpr std::string_view MASTER_VOLUME = "MasterVolume";
    static constexpr std::string_view EFFECTS_VOLUME = "EffectsVolume";
    static constexpr std::string_view MUSIC_VOLUME = "MusicVolume";
    static constexpr std::string_view MUTED = "Muted";

    static AudioVolumes Load(const Store& store);
    static void Save(Store& store, const AudioVolumes& volumes);
    /// Whether every key is in the store (a store cleared by a new tutorial has none).
    static bool IsSaved(const Store& store);
    /// Applies `volumes` to the current runtime's audio server and saves them in its store.
    static void Change(const AudioVolumes& volumes);
};

}  // namespace Engine
