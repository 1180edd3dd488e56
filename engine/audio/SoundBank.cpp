/*
 * Reads the sounds folder into two indexed lists, sounds and music, plus at most one master bus.
 * Sounds are rendered as they are added, while a music loop keeps its description and is rendered
 * later, on a worker started by RenderInBackground or inside the first GetSamples call. Those two
 * share one heap-held record, whose pending future and rendered flag tell how far the loop has
 * got.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>

#include "engine/audio/SoundJson.h"
#include "engine/audio/SoundSynth.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonParse.h"

namespace Engine {

SoundBank SoundBank::LoadFolder(const std::filesystem::path& assetsRoot) {
    SoundBank bank;
    const std::filesystem::path folder = assetsRoot / "sounds";
    if (!std::filesystem::is_directory(folder)) return bank;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the indices follow the file names instead.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string fileName = (assetsRoot.filename() / "sounds" / path.filename()).string();
        const auto description = ReadSoundFile(ParseJsonFile(path, fileName), fileName, path.stem().string());
        if (const auto* sound = std::get_if<SoundDescription>(&description)) {
            bank.Add(*sound);
        } else if (const auto* music = std::get_if<MusicDescription>(&description)) {
            bank.Add(*music);
        } else {
            if (!bank._masterBusFile.empty())
                throw DataError(fileName + ": type: a second master bus (" + bank._masterBusFile +
                                " is the first); the sounds folder holds at most one");
            bank._masterBusFile = fileName;
            bank._masterBus = std::get<MasterBusDescription>(description);
        }
    }
    return bank;
}

// The index is taken before the push, so it is the new sound's position. Adding a name again makes
// lookups find the newer entry; the older one stays in the list.
void SoundBank::Add(const SoundDescription& description) {
    _soundIndex[description.name] = static_cast<int>(_sounds.size());
    _sounds.push_back(Sound{description.name, description.bus, description.maxInstances,
                            description.pitchVariation, SoundSynth::Render(description)});
}

void SoundBank::Add(const MusicDescription& description) {
    _musicIndex[description.name] = static_cast<int>(_music.size());
    _music.emplace_back(description);
}

MusicLoop::MusicLoop(MusicDescription description) : _render(std::make_unique<Render>()) {
    _render->description = std::move(description);
}

namespace {
// A browser page has no threads to render on: there the loop is rendered when first played.
#ifdef __EMSCRIPTEN__
constexpr bool kRendersInBackground = false;
#else
constexpr bool kRendersInBackground = true;
#endif
}  // namespace

void MusicLoop::RenderInBackground() const {
    if (!kRendersInBackground || _render->rendered || _render->pending.valid()) return;
    // The worker holds a raw pointer, which stays good when the list of loops grows because only
    // the owning pointer moves. On destruction the future waits for the worker before the
    // description, declared ahead of it, goes.
    const MusicDescription* description = &_render->description;
    _render->pending = std::async(std::launch::async, [description] { return SoundSynth::Render(*description); });
}

const std::vector<int16_t>* MusicLoop::GetSamples() const {
    Render& render = *_render;
    if (render.rendered) return &render.samples;
    if (render.pending.valid()) {
        // A zero wait only polls, so a frame never blocks on a background render.
        if (render.pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
        render.samples = render.pending.get();
    } else {
        render.samples = SoundSynth::Render(render.description);
    }
    // Taking the result leaves the future invalid, so this flag is what stops a second render.
    render.rendered = true;
    return &render.samples;
}

int SoundBank::FindSound(std::string_view name) const {
    auto it = _soundIndex.find(name);
    return it == _soundIndex.end() ? -1 : it->second;
}

int SoundBank::FindMusic(std::string_view name) const {
    auto it = _musicIndex.find(name);
    return it == _musicIndex.end() ? -1 : it->second;
}

// Zero for a bank without sounds.
std::size_t SoundBank::LongestSound() const {
    std::size_t longest = 0;
    for (const Sound& sound : _sounds) longest = std::max(longest, sound.samples.size());
    return longest;
}

}  // namespace Engine
