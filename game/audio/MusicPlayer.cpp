/*
 * Starts the scene's music with a fade-in and stops it with a fade-out when the component is
 * destroyed. Both steps do nothing without an audio server.
 */
#include "game/audio/MusicPlayer.h"

#include "engine/audio/AudioServer.h"
#include "engine/core/ComponentRegistry.h"

RH_REGISTER_COMPONENT(_Game::Audio::MusicPlayer);

namespace _Game::Audio {

void MusicPlayer::Start() {
    if (Engine::AudioServer* server = Engine::Audio::GetServer()) server->PlayMusic(_music, _fadeInSeconds);
}

void MusicPlayer::OnDestroy() {
    if (Engine::AudioServer* server = Engine::Audio::GetServer()) server->StopMusic(_fadeOutSeconds);
}

}  // namespace _Game::Audio
