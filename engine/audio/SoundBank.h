#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundDescription.h"

namespace Engine {

/// A sound ready to play: its description's playing rules and its rendered samples.
struct Sound {
    std::string name;
    SoundBus bus = SoundBus::Game;
    int maxInstances = 3;
    float pitchVariation = 0.0f;
    std::vector<int16_t> samples;  // mono, kAudioSampleRate
};

/// A music loop ready to play.
struct MusicLoop {
    std::string name;
    std::vector<int16_t> samples;  // one pass of the loop
};

/// Every sound and music loop of an assets folder, rendered once when it is loaded. Bad data
/// throws DataError (file, place, what was expected) before anything plays.
class SoundBank {
public:
    SoundBank() = default;
    /// Loads every `*.json` of `<assetsRoot>/sounds/` in name order; none when there is no such
    /// folder.
    static SoundBank LoadFolder(const std::filesystem::path& assetsRoot);

    /// Renders one description (tests and tools build banks in code this way).
    void Add(const SoundDescription& description);
    void Add(const MusicDescription& description);

    /// The index of the sound called `name`, or -1.
    int FindSound(std::string_view name) const;
    int FindMusic(std::string_view name) const;
    const std::vector<Sound>& GetSounds() const { return _sounds; }
    const std::vector<MusicLoop>& GetMusic() const { return _music; }
    /// Samples of the longest sound (the server sizes its pitch buffers by it).
    std::size_t LongestSound() const;

private:
    std::vector<Sound> _sounds;
    std::vector<MusicLoop> _music;
    std::map<std::string, int, std::less<>> _soundIndex;
    std::map<std::string, int, std::less<>> _musicIndex;
};

}  // namespace Engine
