/*
 * Keeps a table of voices that mirrors the device's channels, and turns requests to play into
 * device calls. Play looks the name up in the bank, applies the refusals, takes a channel and
 * hands over the bank's samples or a resampled copy in that channel's buffer. Update counts
 * unpaused voices down in real time and frees them at zero; the device is not asked whether a
 * channel has finished. Music goes its own way: PlayMusic and StopMusic set the fade's direction,
 * and Update moves it, retries a loop still rendering and stops at silence.
 */
#include "engine/audio/AudioServer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Fault.h"

namespace Engine {
namespace {

/// Linear resampling of `sound` at `pitch` into the first `count` samples of `out`: cheap, and
/// clean for the small pitch steps the game asks for.
std::span<const int16_t> Resample(const std::vector<int16_t>& sound, float pitch, std::vector<int16_t>& out,
                                  std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // Output sample 3 at pitch 1.5 reads position 4.5, halfway between input samples 4 and 5.
        const double at = i * static_cast<double>(pitch);
        const std::size_t left = static_cast<std::size_t>(at);
        const std::size_t right = std::min(left + 1, sound.size() - 1);
        const double t = at - left;
        out[i] = static_cast<int16_t>(std::lround(sound[left] * (1.0 - t) + sound[right] * t));
    }
    return std::span<const int16_t>(out.data(), count);
}

}  // namespace

AudioServer::AudioServer(const SoundBank& bank, AudioDevice& device, int channels, Runtime* runtime)
    : _bank(bank),
      _device(device),
      _runtime(runtime),
      _voices(static_cast<std::size_t>(channels)),
      // A sound played at the lowest pitch lasts twice as long: room for that, once, up front.
      _pitchedRoom(static_cast<std::size_t>(std::ceil(bank.LongestSound() / kMinPitch)) + 1),
      _pitched(device.PlaysSamples() ? static_cast<std::size_t>(channels) : 0),
      _active(bank.GetSounds().size(), 0),
      _played(bank.GetSounds().size(), 0),
      _limited(bank.GetSounds().size(), 0) {
    // Buffers get their full size now, so a later play never reallocates memory the device may be
    // reading.
    for (auto& buffer : _pitched) buffer.resize(_pitchedRoom);
    if (_runtime) {
        _runtime->AddSystem(FramePhase::Render, this);
        _runtime->SetServer<AudioServer>(this);
    }
}

// The device outlives the server but may still be reading its pitch buffers, so the channels stop
// before those are freed.
AudioServer::~AudioServer() {
    for (int channel = 0; channel < static_cast<int>(_voices.size()); ++channel) _device.Stop(channel);
    _device.StopMusic();
    if (_runtime) {
        _runtime->RemoveSystem(this);
        _runtime->SetServer<AudioServer>(nullptr);
    }
}

float AudioServer::EffectGain(const Voice& voice) const {
    if (IsSilenced()) return 0.0f;
    return voice.volume * _volumes.effects * _volumes.master;
}

// Clears only the server's record and gives the play back to the sound's limit; stopping the
// device is left to the caller.
void AudioServer::FreeVoice(int channel) {
    Voice& voice = _voices[channel];
    if (voice.sound >= 0) --_active[voice.sound];
    voice = Voice{};
}

// With 0.4, 0.1 and 0.3 seconds left on three busy channels, channel 1 is cut. Needs at least one
// channel, which Play checks first.
int AudioServer::PickChannel() {
    int best = 0;
    for (int channel = 0; channel < static_cast<int>(_voices.size()); ++channel) {
        if (_voices[channel].sound < 0) return channel;
        // All busy: the play nearest its end gives way, as the least missed.
        if (_voices[channel].secondsLeft < _voices[best].secondsLeft) best = channel;
    }
    _device.Stop(best);
    FreeVoice(best);
    return best;
}

bool AudioServer::Play(std::string_view name, float volume, float pitch) {
    const int index = _bank.FindSound(name);
    if (index < 0) {
        Fault::Scene(fmt::format("no sound called \"{}\" in assets/sounds", name));
        return false;
    }
    const Sound& sound = _bank.GetSounds()[index];
    // Tested before the limit, so plays refused during a pause don't add to the limited count.
    if (sound.bus == SoundBus::Game && _gamePaused) return false;
    if (_active[index] >= sound.maxInstances) {
        ++_limited[index];
        return false;
    }
    if (_voices.empty() || sound.samples.empty()) return false;
    if (sound.pitchVariation > 0.0f) {
        std::uniform_real_distribution<float> semitones(-sound.pitchVariation, sound.pitchVariation);
        // Twelve semitones double the pitch, so a draw of 3 multiplies it by about 1.19.
        pitch *= std::exp2(semitones(_pitchRandom) / 12.0f);
    }
    // Clamped after the random shift, so that the resampled length stays within the room each
    // buffer has.
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    const int channel = PickChannel();
    _device.Stop(channel);  // the channel's buffer is about to be rewritten
    const bool pitched = std::abs(pitch - 1.0f) > 1e-3f;
    // Length counts output samples: 30000 at pitch 1.5 become 20000. It is worked out for a silent
    // device too, so voices there last as long.
    const std::size_t length =
        pitched ? std::min(_pitchedRoom, static_cast<std::size_t>(sound.samples.size() / pitch)) : sound.samples.size();
    std::span<const int16_t> samples;  // none for a device that plays nothing
    if (_device.PlaysSamples())
        samples = pitched ? Resample(sound.samples, pitch, _pitched[channel], length) : sound.samples;
    Voice& voice = _voices[channel];
    voice.sound = index;
    voice.secondsLeft = static_cast<double>(length) / kAudioSampleRate;
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    voice.paused = false;
    ++_active[index];
    ++_played[index];
    _device.Play(channel, samples, EffectGain(voice));
    return true;
}

bool AudioServer::PlayMusic(std::string_view name, float fadeSeconds) {
    const int index = _bank.FindMusic(name);
    if (index < 0) {
        Fault::Scene(fmt::format("no music called \"{}\" in assets/sounds", name));
        return false;
    }
    // Asking again for the loop already playing leaves it alone; one that is fading out starts
    // over from silence.
    if (_music == index && _musicFadeSpeed > 0.0f) return true;
    _music = index;
    _musicFade = 0.0f;
    // Two seconds give a speed of 0.5 per second; the floor of a millisecond avoids dividing by
    // zero.
    _musicFadeSpeed = 1.0f / std::max(fadeSeconds, 1e-3f);
    _musicOnDevice = false;
    SendMusic();
    return true;
}

void AudioServer::SendMusic() {
    std::span<const int16_t> loop;
    if (_device.PlaysSamples()) {
        const std::vector<int16_t>* samples = _bank.GetMusic()[_music].GetSamples();
        if (!samples) return;  // still rendering: the next update tries again
        loop = *samples;
    }
    _device.PlayMusic(loop, GetMusicVolume());
    _musicOnDevice = true;
}

void AudioServer::StopMusic(float fadeSeconds) {
    if (_music < 0) return;
    // Only turns the fade round; Update stops the loop at zero. From a fade of 0.5, a two-second
    // fade-out takes one second.
    _musicFadeSpeed = -1.0f / std::max(fadeSeconds, 1e-3f);
}

float AudioServer::GetMusicVolume() const {
    if (_music < 0 || IsSilenced()) return 0.0f;
    // The fade rises on a square curve: the ear hears the start of a linear fade as a jump.
    return _musicFade * _musicFade * _volumes.music * _volumes.master;
}

void AudioServer::SetVolumes(const AudioVolumes& volumes) {
    _volumes.master = std::clamp(volumes.master, 0.0f, 1.0f);
    _volumes.effects = std::clamp(volumes.effects, 0.0f, 1.0f);
    _volumes.music = std::clamp(volumes.music, 0.0f, 1.0f);
    _volumes.muted = volumes.muted;
    ApplyVolumes();
}

void AudioServer::ForceMute(bool forced) {
    _forcedMute = forced;
    ApplyVolumes();
}

// Idle channels are skipped because Play sends the volume along with the samples, as SendMusic
// does for a loop not yet handed over.
void AudioServer::ApplyVolumes() {
    for (int channel = 0; channel < static_cast<int>(_voices.size()); ++channel)
        if (_voices[channel].sound >= 0) _device.SetVolume(channel, EffectGain(_voices[channel]));
    if (_music >= 0 && _musicOnDevice) _device.SetMusicVolume(GetMusicVolume());
}

void AudioServer::Update(float unscaledSeconds, float timeScale) {
    _gamePaused = timeScale <= 0.0f;
    for (int channel = 0; channel < static_cast<int>(_voices.size()); ++channel) {
        Voice& voice = _voices[channel];
        if (voice.sound < 0) continue;
        const bool pause = _gamePaused && _bank.GetSounds()[voice.sound].bus == SoundBus::Game;
        if (pause != voice.paused) {
            voice.paused = pause;
            _device.SetPaused(channel, pause);
        }
        // A paused voice keeps its remaining time and still counts towards its sound's limit.
        if (pause) continue;
        voice.secondsLeft -= unscaledSeconds;
        if (voice.secondsLeft <= 0.0) FreeVoice(channel);
    }
    if (_music >= 0) {
        _musicFade = std::clamp(_musicFade + _musicFadeSpeed * unscaledSeconds, 0.0f, 1.0f);
        // A fade of zero alone isn't the end: a loop that has just started is there too, but
        // rising.
        if (_musicFade <= 0.0f && _musicFadeSpeed < 0.0f) {
            _device.StopMusic();
            _music = -1;
        } else if (_musicOnDevice) {
            _device.SetMusicVolume(GetMusicVolume());
        } else {
            SendMusic();
        }
    }
}

void AudioServer::RunPhase(FramePhase) {
    const Clock& clock = _runtime->GetClock();
    Update(clock.unscaledDeltaTime, clock.timeScale);
}

bool Audio::Play(std::string_view name, float volume, float pitch) {
    AudioServer* server = GetServer();
    return server && server->Play(name, volume, pitch);
}

AudioServer* Audio::GetServer() {
    return Runtime::HasCurrent() ? Runtime::Current().GetServer<AudioServer>() : nullptr;
}

}  // namespace Engine
