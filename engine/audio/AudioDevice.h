#pragma once
#include <cstdint>
#include <span>

namespace Engine {

/// Where the audio server's decisions become sound: a fixed number of effect channels and one
/// music channel. The server keeps all the state (what plays where, volumes, pauses); a device
/// only carries it out. Samples are mono 16-bit at kAudioSampleRate and stay alive, unchanged,
/// while they play.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// A short name for the report: "sdl" or "silent".
    virtual const char* GetName() const = 0;
    /// False for a device that plays nothing: the server then renders and resamples nothing for
    /// it and hands it empty samples.
    virtual bool PlaysSamples() const { return true; }
    /// Starts `samples` once on `channel`, cutting what played there.
    virtual void Play(int channel, std::span<const int16_t> samples, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void SetPaused(int channel, bool paused) = 0;
    /// Starts `loop` on the music channel, repeating until StopMusic.
    virtual void PlayMusic(std::span<const int16_t> loop, float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
};

/// For headless runs, tests and machines without an audio device: plays nothing. The server in
/// front of it still decides and counts every play as if it were heard.
class SilentAudioDevice final : public AudioDevice {
public:
    const char* GetName() const override { return "silent"; }
    bool PlaysSamples() const override { return false; }
    void Play(int, std::span<const int16_t>, float) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetPaused(int, bool) override {}
    void PlayMusic(std::span<const int16_t>, float) override {}
    void SetMusicVolume(float) override {}
    void StopMusic() override {}
};

}  // namespace Engine
