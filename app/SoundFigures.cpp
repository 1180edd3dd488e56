/*
 * Copies the audio server's counters and settings into the report's "sounds" section; without an
 * audio server the section is left out altogether.
 */
#include "app/SoundFigures.h"

#include "engine/audio/AudioServer.h"
#include "engine/core/Runtime.h"

namespace App {

void AddSoundFigures(nlohmann::ordered_json& report, const Engine::Runtime& runtime) {
    const Engine::AudioServer* audio = runtime.GetServer<Engine::AudioServer>();
    if (!audio) return;
    nlohmann::ordered_json played = nlohmann::ordered_json::object();
    nlohmann::ordered_json limited = nlohmann::ordered_json::object();
    const auto& sounds = audio->GetBank().GetSounds();
    // Counts are matched to the bank's sounds by index, so the count lists must keep the bank's
    // order. Each sound gets a played figure, even 0, but shows under limited only once a play was
    // dropped: 4 played and 0 limited give a played entry alone.
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        played[sounds[i].name] = audio->GetPlayCounts()[i];
        if (audio->GetLimitedCounts()[i] > 0) limited[sounds[i].name] = audio->GetLimitedCounts()[i];
    }
    const Engine::AudioVolumes& volumes = audio->GetVolumes();
    report["sounds"] = {
        {"played", played},
        {"limited", limited},
        {"device", audio->GetDeviceName()},
        {"silenced", audio->IsSilenced()},
        {"volumes",
         {{"master", volumes.master},
          {"effects", volumes.effects},
          {"music", volumes.music},
          {"muted", volumes.muted}}},
        {"music", {{"playing", audio->IsMusicPlaying()}, {"volume", audio->GetMusicVolume()}}},
    };
}

}  // namespace App
