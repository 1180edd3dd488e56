/*
 * Checks that the sound bank holds the effects the game's code plays by name, so a missing one is
 * reported by CheckAll instead of going unheard during play.
 */
#include "game/audio/SoundNames.h"

#include "engine/audio/SoundBank.h"
#include "engine/data/DataError.h"

namespace _Game::Audio {
namespace {

struct NamedSound {
    std::string_view name;
    const char* playedFor;
};

// CheckAll sees only what is listed here, so a new effect name needs a row too. The second text
// completes the error's "which the game plays on".
constexpr NamedSound kSounds[] = {
    {SoundNames::PURCHASE, "every purchase"},
    {SoundNames::PURCHASE_REFUSED, "a refused purchase"},
    {SoundNames::MERGE, "a merge of carriages"},
    {SoundNames::TRACK_OPENED, "a track opened"},
    {SoundNames::TOWER_BUILD_UP, "the tower's build-up"},
    {SoundNames::FENCE_UPGRADE, "a fence upgrade"},
    {SoundNames::LEVEL_START, "the level start"},
    {SoundNames::ZOMBIE_DEATH, "every zombie's death"},
    {SoundNames::REWARD_POP, "every kill's reward"},
    {SoundNames::RUN_DOWN, "a zombie run down by a train"},
};

}  // namespace

void SoundNames::CheckAll(const Engine::SoundBank& bank, const std::string& soundsFolder) {
    // Stops at the first missing sound; for "merge" the message starts with the folder followed by
    // /merge.json.
    for (const NamedSound& sound : kSounds)
        if (bank.FindSound(sound.name) < 0) {
            const std::string name(sound.name);
            throw Engine::DataError(soundsFolder + "/" + name + ".json: expected a sound named \"" + name +
                                    "\", which the game plays on " + sound.playedFor);
        }
}

}  // namespace _Game::Audio
