/*
 * Moves the player's volume levels between the store and the audio server, clamping them as they
 * are loaded.
 */
#include "engine/audio/AudioSettings.h"

#include <algorithm>

#include "engine/store/Store.h"

namespace Engine {

AudioVolumes AudioSettings::Load(const Store& store) {
    // A hand-edited save may hold anything: keep every level within 0 to 1.
    auto level = [&](std::string_view key) { return std::clamp(store.GetFloat(key, 1.0f), 0.0f, 1.0f); };
    AudioVolumes volumes;
    volumes.master = level(MASTER_VOLUME);
    volumes.effects = level(EFFECTS_VOLUME);
    volumes.music = level(MUSIC_VOLUME);
    // Any integer other than 0 reads as muted.
    volumes.muted = store.GetInt(MUTED, 0) != 0;
    return volumes;
}

void AudioSettings::Save(Store& store, const AudioVolumes& volumes) {
    store.SetFloat(MASTER_VOLUME, volumes.master);
    store.SetFloat(EFFECTS_VOLUME, volumes.effects);
    store.SetFloat(MUSIC_VOLUME, volumes.music);
    store.SetInt(MUTED, volumes.muted ? 1 : 0);
}

// A single missing key counts as not saved.
bool AudioSettings::IsSaved(const Store& store) {
    return store.HasKey(MASTER_VOLUME) && store.HasKey(EFFECTS_VOLUME) && store.HasKey(MUSIC_VOLUME) &&
           store.HasKey(MUTED);
}

void AudioSettings::Change(const AudioVolumes& volumes) {
    AudioServer* server = Audio::GetServer();
    if (!server) return;
    server->SetVolumes(volumes);
    // Saves what the server kept, not what was passed: a level of 1.4 is stored as 1. A forced
    // mute is held apart from these volumes, so it isn't stored.
    if (Store* store = Runtime::Current().GetServer<Store>()) Save(*store, server->GetVolumes());
}

}  // namespace Engine
