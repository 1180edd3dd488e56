#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/MasterLimiter.h"
#include "engine/audio/SoundDescription.h"

namespace Engine {
namespace {

/// Holds the process's stderr on /dev/null while it lives. Sound libraries under SDL (ALSA
/// above all) print a screenful when there is no sound card; the game says it in one line.
class QuietStderr {
public:
    QuietStderr() : _saved(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        if (_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (_saved < 0) return;
        dup2(_saved, STDERR_FILENO);
        close(_saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved;
};

// Every channel is mixed with the master bus's headroom; the limiter gives the level back.
int MixerVolume(float volume, float headroom) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * headroom * MIX_MAX_VOLUME));
}

void LimitMix(void* limiter, Uint8* stream, int bytes) {
    static_cast<MasterLimiter*>(limiter)->Process(
        std::span<int16_t>(reinterpret_cast<int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(int16_t)));
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int channels, const MasterBusDescription& bus,
                                                     std::string& error) {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Mono 16-bit samples as rendered; with no changes allowed SDL converts for the hardware.
    if (Mix_OpenAudioDevice(kAudioSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        // SDL's audio stays up: quitting it now would wait for its device-watching thread to
        // wake (up to a tenth of a second), on the way to the first frame.
        error = Mix_GetError();
        return nullptr;
    }
    Mix_AllocateChannels(channels + 1);
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(channels, bus));
    Mix_SetPostMix(LimitMix, device->_limiter.get());
    return device;
}

SdlAudioDevice::SdlAudioDevice(int channels, const MasterBusDescription& bus)
    : _limiter(std::make_unique<MasterLimiter>(kAudioSampleRate, bus)) {
    for (int i = 0; i <= channels; ++i) {
        auto chunk = std::make_unique<Mix_Chunk>();
        chunk->allocated = 0;  // the samples belong to the server, not to SDL_mixer
        chunk->abuf = nullptr;
        chunk->alen = 0;
        chunk->volume = MIX_MAX_VOLUME;
        _chunks.push_back(std::move(chunk));
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Play(int channel, std::span<const int16_t> samples, float volume) {
    Mix_HaltChannel(channel);
    Mix_Chunk& chunk = *_chunks[channel];
    chunk.abuf = reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data()));
    chunk.alen = static_cast<Uint32>(samples.size_bytes());
    Mix_Volume(channel, MixerVolume(volume, _limiter->GetHeadroom()));
    Mix_PlayChannel(channel, &chunk, 0);
}

void SdlAudioDevice::Stop(int channel) { Mix_HaltChannel(channel); }

void SdlAudioDevice::SetVolume(int channel, float volume) { Mix_Volume(channel, MixerVolume(volume, _limiter->GetHeadroom())); }

void SdlAudioDevice::SetPaused(int channel, bool paused) {
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void SdlAudioDevice::PlayMusic(std::span<const int16_t> loop, float volume) {
    const int channel = MusicChannel();
    Mix_HaltChannel(channel);
    Mix_Chunk& chunk = *_chunks[channel];
    chunk.abuf = reinterpret_cast<Uint8*>(const_cast<int16_t*>(loop.data()));
    chunk.alen = static_cast<Uint32>(loop.size_bytes());
    Mix_Volume(channel, MixerVolume(volume, _limiter->GetHeadroom()));
    Mix_PlayChannel(channel, &chunk, -1);
}

void SdlAudioDevice::SetMusicVolume(float volume) { Mix_Volume(MusicChannel(), MixerVolume(volume, _limiter->GetHeadroom())); }

void SdlAudioDevice::StopMusic() { Mix_HaltChannel(MusicChannel()); }

}  // namespace Engine
