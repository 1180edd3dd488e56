#pragma once
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Runtime.h"

namespace Engine {

/// The player's volume settings; every level is 0 to 1.
struct AudioVolumes {
    float master = 1.0f;
    float effects = 1.0f;
    float music = 1.0f;
    bool muted = false;
};

/// The one audio server: decides what plays on which of a fixed number of channels, keeps each
/// sound within its limit of simultaneous plays, applies the volumes, pauses game sounds while
/// game time stands still, fades the music, and counts every play. It runs the same in front of
/// a real device and the silent one, so headless runs count exactly what a player would hear.
///
/// Game time and sound: a game sound is started by the game at the game's pace, so the bought
/// game speed plays more of them, but each one plays at its own pitch and length in real time
/// (a shot at double speed is the same shot, heard twice as often). At time scale 0 game sounds
/// pause where they are and new ones are refused; interface sounds and the music go on.
class AudioServer final : public FrameSystem {
public:
    static constexpr int kDefaultChannels = 16;
    /// The pitch a play may ask for is kept within these bounds.
    static constexpr float kMinPitch = 0.5f;
    static constexpr float kMaxPitch = 2.0f;

    /// `bank` and `device` outlive the server. Runs in the runtime's render phase when given one.
    AudioServer(const SoundBank& bank, AudioDevice& device, int channels = kDefaultChannels,
                Runtime* runtime = nullptr);
    ~AudioServer() override;
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    /// Plays the sound called `name` once at `volume` (0 to 1) and `pitch` (1 is as rendered,
    /// 2 an octave up). False when it did not start: unknown name, its limit reached, or a game
    /// sound while the game is paused.
    bool Play(std::string_view name, float volume = 1.0f, float pitch = 1.0f);
    /// Starts the music loop called `name`, rising from silence over `fadeSeconds`.
    bool PlayMusic(std::string_view name, float fadeSeconds);
    /// Fades the music out over `fadeSeconds`, then stops it.
    void StopMusic(float fadeSeconds);

    void SetVolumes(const AudioVolumes& volumes);
    const AudioVolumes& GetVolumes() const { return _volumes; }
    /// Silences this run whatever the saved setting says (`--mute`).
    void ForceMute(bool forced);
    bool IsSilenced() const { return _volumes.muted || _forcedMute; }

    /// Advances playing sounds and fades by one frame.
    void Update(float unscaledSeconds, float timeScale);
    void RunPhase(FramePhase phase) override;

    // Figures ---------------------------------------------------------------------------------
    const SoundBank& GetBank() const { return _bank; }
    const char* GetDeviceName() const { return _device.GetName(); }
    /// Plays started, per sound of the bank (same order).
    const std::vector<int>& GetPlayCounts() const { return _played; }
    /// Plays dropped because the sound was at its limit, per sound.
    const std::vector<int>& GetLimitedCounts() const { return _limited; }
    /// How many plays of the sound sound now.
    int GetActiveCount(int sound) const { return _active[sound]; }
    bool IsMusicPlaying() const { return _music >= 0; }
    /// The music's level now, fade and volumes applied (0 when silenced).
    float GetMusicVolume() const;

private:
    struct Voice {
        int sound = -1;
        double secondsLeft = 0.0;
        float volume = 1.0f;
        bool paused = false;
    };

    float EffectGain(const Voice& voice) const;
    void FreeVoice(int channel);
    int PickChannel();
    void ApplyVolumes();
    /// Hands the music to the device once its samples are there.
    void SendMusic();

    const SoundBank& _bank;
    AudioDevice& _device;
    Runtime* _runtime;
    AudioVolumes _volumes;
    bool _forcedMute = false;
    bool _gamePaused = false;
    std::vector<Voice> _voices;                  // one per channel
    std::size_t _pitchedRoom;                    // samples of the longest sound at the lowest pitch
    std::vector<std::vector<int16_t>> _pitched;  // per channel, sized once to the room (none if silent)
    std::vector<int> _active;
    std::vector<int> _played;
    std::vector<int> _limited;
    std::minstd_rand _pitchRandom{0xA0D10u};  // apart from the game's generator: sound never changes play
    int _music = -1;
    bool _musicOnDevice = false;  // false while its samples are still being rendered
    float _musicFade = 0.0f;       // 0 to 1
    float _musicFadeSpeed = 1.0f;  // per second; negative while fading out
};

/// How game code plays sounds: through the current runtime's audio server, and nothing when
/// there is none (bare test scenes).
struct Audio {
    static bool Play(std::string_view name, float volume = 1.0f, float pitch = 1.0f);
    static AudioServer* GetServer();
};

}  // namespace Engine
