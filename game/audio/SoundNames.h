#pragma once
// The sounds the game plays on its events, by their names in assets/sounds/ (a sound's name is
// its file's stem). Designers change how each one sounds there; these names only pick them.
#include <string>
#include <string_view>

namespace Engine {
class SoundBank;
}

namespace _Game::Audio {

struct SoundNames {
    static constexpr std::string_view PURCHASE = "purchase";
    static constexpr std::string_view PURCHASE_REFUSED = "purchase_refused";
    static constexpr std::string_view MERGE = "merge";
    static constexpr std::string_view TRACK_OPENED = "track_opened";
    static constexpr std::string_view TOWER_BUILD_UP = "tower_build_up";
    static constexpr std::string_view FENCE_UPGRADE = "fence_upgrade";
    static constexpr std::string_view LEVEL_START = "level_start";
    static constexpr std::string_view ZOMBIE_DEATH = "zombie_death";
    static constexpr std::string_view REWARD_POP = "reward_pop";
    static constexpr std::string_view RUN_DOWN = "run_down";
    static constexpr std::string_view MUSIC = "music";

    /// Throws DataError when `bank` lacks one of the sound effects above (the music loop is
    /// checked where a MusicPlayer names it), naming the file the game expects in
    /// `soundsFolder` (as errors show it, "assets/sounds") and what the game plays it for: a sound
    /// the game's code names is data the game cannot start without.
    static void CheckAll(const Engine::SoundBank& bank, const std::string& soundsFolder);
};

}  // namespace _Game::Audio
