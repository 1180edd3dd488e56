/*
 * Lets buttons change the audio settings and keeps the labels in step with them. A click handler
 * copies the current volumes, alters its own part, hands the whole set to AudioSettings::Change
 * and calls Refresh. Refresh also runs every frame, so it compares the settings with _shown, the
 * set last written to the labels, and returns early when nothing differs.
 */
#include "game/audio/SoundControl.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioServer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/ComponentRegistry.h"
#include "game/toolkit/ComponentExtensions.h"

RH_REGISTER_COMPONENT(_Game::Audio::SoundControl);

namespace _Game::Audio {

using _Tools::Extensions::ComponentExtensions;

namespace {

// Without an audio server the default volumes stand in, so the labels and handlers need no check
// of their own.
Engine::AudioVolumes CurrentVolumes() {
    const Engine::AudioServer* server = Engine::Audio::GetServer();
    return server ? server->GetVolumes() : Engine::AudioVolumes{};
}

}  // namespace

void SoundControl::Start() {
    if (ComponentExtensions::IsNotNull(_muteButton, "Button", &GetTransform()))
        _muteButton->OnClick().Subscribe(this, &SoundControl::MuteButton_OnClick);
    if (ComponentExtensions::IsNotNull(_volumeButton, "Button", &GetTransform()))
        _volumeButton->OnClick().Subscribe(this, &SoundControl::VolumeButton_OnClick);
    // The effects and music steppers are optional: a smaller control may leave them out.
    if (_effectsButton) _effectsButton->OnClick().Subscribe(this, &SoundControl::EffectsButton_OnClick);
    if (_musicButton) _musicButton->OnClick().Subscribe(this, &SoundControl::MusicButton_OnClick);
    // _shown starts with volumes of -1, which no real level matches, so this first call fills in
    // the labels.
    Refresh();
}

// The keyboard's M changes the settings too: the labels catch up within the frame.
void SoundControl::Update() { Refresh(); }

void SoundControl::MuteButton_OnClick() {
    Engine::AudioVolumes volumes = CurrentVolumes();
    volumes.muted = !volumes.muted;
    Engine::AudioSettings::Change(volumes);
    Refresh();
}

// Returns the first step clearly below the current level, so the list has to run from loudest to
// quietest. With 1.0, 0.6 and 0.3, a level of 1.0 gives 0.6, 0.8 also gives 0.6, and 0.3 finds
// nothing lower and wraps to 1.0. The small margin keeps a level a hair above 0.6 from being given
// 0.6 again.
float SoundControl::NextStep(float current) const {
    for (float step : _volumeSteps)
        if (step < current - 1e-3f) return step;
    // Needs a non-empty list, which each caller checks first.
    return _volumeSteps.front();
}

// Choosing a volume means wanting to hear it, so each stepper also unmutes.
void SoundControl::VolumeButton_OnClick() {
    if (_volumeSteps.empty()) return;
    Engine::AudioVolumes volumes = CurrentVolumes();
    volumes.master = NextStep(volumes.master);
    volumes.muted = false;
    Engine::AudioSettings::Change(volumes);
    Refresh();
}

void SoundControl::EffectsButton_OnClick() {
    if (_volumeSteps.empty()) return;
    Engine::AudioVolumes volumes = CurrentVolumes();
    volumes.effects = NextStep(volumes.effects);
    volumes.muted = false;
    Engine::AudioSettings::Change(volumes);
    Refresh();
}

void SoundControl::MusicButton_OnClick() {
    if (_volumeSteps.empty()) return;
    Engine::AudioVolumes volumes = CurrentVolumes();
    volumes.music = NextStep(volumes.music);
    volumes.muted = false;
    Engine::AudioSettings::Change(volumes);
    Refresh();
}

void SoundControl::Refresh() {
    const Engine::AudioVolumes volumes = CurrentVolumes();
    if (volumes.muted == _shown.muted && volumes.master == _shown.master && volumes.effects == _shown.effects &&
        volumes.music == _shown.music)
        return;
    // Recorded before the labels are touched, and also when some are absent, so the next frame's
    // call returns early.
    _shown = volumes;
    if (_muteLabel) {
        _muteLabel->SetText(volumes.muted ? "\u2716" : "\u266A");
        _muteLabel->SetColor(volumes.muted ? Engine::Color{0.6f, 0.6f, 0.6f, 1} : Engine::Color{1, 1, 1, 1});
    }
    // Each label is optional. Muting shows OFF in place of every level, though the levels
    // themselves are kept and return on unmuting. Rounding rather than truncating makes 0.6 read
    // 60% even if the product falls just short.
    const auto show = [&](Engine::TextLabel* label, const char* caption, float level) {
        if (!label) return;
        const std::string value =
            volumes.muted ? "OFF" : std::to_string(static_cast<int>(std::lround(level * 100))) + "%";
        label->SetText(caption + value);
    };
    show(_volumeLabel.Get(), "ALL ", volumes.master);
    show(_effectsLabel.Get(), "SFX ", volumes.effects);
    show(_musicLabel.Get(), "MUSIC ", volumes.music);
}

}  // namespace _Game::Audio
