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
    Refresh();
}

void SoundControl::OnDestroy() {
    if (_muteButton) _muteButton->OnClick().Unsubscribe(this, &SoundControl::MuteButton_OnClick);
    if (_volumeButton) _volumeButton->OnClick().Unsubscribe(this, &SoundControl::VolumeButton_OnClick);
}

// The keyboard's M changes the settings too: the labels catch up within the frame.
void SoundControl::Update() { Refresh(); }

void SoundControl::MuteButton_OnClick() {
    Engine::AudioVolumes volumes = CurrentVolumes();
    volumes.muted = !volumes.muted;
    Engine::AudioSettings::Change(volumes);
    Refresh();
}

void SoundControl::VolumeButton_OnClick() {
    if (_volumeSteps.empty()) return;
    Engine::AudioVolumes volumes = CurrentVolumes();
    // The next level below the current one, or back to the loudest.
    float next = _volumeSteps.front();
    for (float step : _volumeSteps) {
        if (step < volumes.master - 1e-3f) {
            next = step;
            break;
        }
    }
    volumes.master = next;
    volumes.muted = false;  // choosing a volume means wanting to hear it
    Engine::AudioSettings::Change(volumes);
    Refresh();
}

void SoundControl::Refresh() {
    const Engine::AudioVolumes volumes = CurrentVolumes();
    if (volumes.muted == _shownMuted && volumes.master == _shownVolume) return;
    _shownMuted = volumes.muted;
    _shownVolume = volumes.master;
    if (_muteLabel) {
        _muteLabel->SetText(volumes.muted ? "\u2716" : "\u266A");
        _muteLabel->SetColor(volumes.muted ? Engine::Color{0.6f, 0.6f, 0.6f, 1} : Engine::Color{1, 1, 1, 1});
    }
    if (_volumeLabel)
        _volumeLabel->SetText(
            volumes.muted ? "OFF"
                          : std::to_string(static_cast<int>(std::lround(volumes.master * 100))) + "%");
}

}  // namespace _Game::Audio
