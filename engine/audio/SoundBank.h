#pragma once
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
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

/// A music loop, checked when it is loaded and rendered only when it is to be heard: one pass
/// takes far longer to render than the rest of start-up, and a run that hears nothing (headless,
/// the silent device) never needs it.
class MusicLoop {
public:
    explicit MusicLoop(MusicDescription description);

    const std::string& GetName() const { return _render->description.name; }
    /// Starts rendering on a worker thread, unless the samples are rendered or under way: a
    /// player's device asks early, so the music is ready by the time it starts.
    void RenderInBackground() const;
    /// One pass of the loop; rendered here and now when nothing has started rendering it, null
    /// while a background render is still under way.
    const std::vector<int16_t>* GetSamples() const;

private:
    struct Render {
        MusicDescription description;
        std::future<std::vector<int16_t>> pending;
        std::vector<int16_t> samples;
        bool rendered = false;
    };
    std::unique_ptr<Render> _render;  // where the worker finds the description, moves or not
};

/// Every sound and music loop of an assets folder: sounds are rendered when they are loaded,
/// music when it is first wanted. Bad data throws DataError (file, place, what was expected)
/// before anything plays.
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
    /// The master bus the mix goes through: the folder's "master" file, or the defaults.
    const MasterBusDescription& GetMasterBus() const { return _masterBus; }
    /// Samples of the longest sound (the server sizes its pitch buffers by it).
    std::size_t LongestSound() const;

private:
    std::vector<Sound> _sounds;
    std::vector<MusicLoop> _music;
    std::map<std::string, int, std::less<>> _soundIndex;
    std::map<std::string, int, std::less<>> _musicIndex;
    MasterBusDescription _masterBus;
    std::string _masterBusFile;  // where it was read, empty for the defaults
};

}  // namespace Engine
