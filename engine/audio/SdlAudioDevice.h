#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MasterLimiter.h"

struct Mix_Chunk;

namespace Engine {

/// The audio device through SDL2_mixer: `channels` effect channels and one more for the music,
/// mono at kAudioSampleRate (SDL converts to what the hardware wants). The mix goes through the
/// master bus's limiter on its way out.
class SdlAudioDevice final : public AudioDevice {
public:
    /// Opens the system's audio device, its mix going through `bus`; nullptr, with the reason in
    /// `error`, when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(int channels, const MasterBusDescription& bus, std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    const char* GetName() const override { return "sdl"; }
    void Play(int channel, std::span<const int16_t> samples, float volume) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    void SetPaused(int channel, bool paused) override;
    void PlayMusic(std::span<const int16_t> loop, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;

private:
    SdlAudioDevice(int channels, const MasterBusDescription& bus);
    int MusicChannel() const { return static_cast<int>(_chunks.size()) - 1; }

    // One chunk header per channel, the last for the music, pointing at samples the server owns;
    // made once so that playing allocates nothing.
    std::vector<std::unique_ptr<Mix_Chunk>> _chunks;
    // Runs on SDL's audio thread, after the mix; the only one to touch its state.
    std::unique_ptr<MasterLimiter> _limiter;
};

}  // namespace Engine
