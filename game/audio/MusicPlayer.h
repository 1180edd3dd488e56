#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace _Game::Audio {

/// Plays a music loop of assets/sounds/ under the scene it is in, rising from silence so that
/// nothing is loud at the start, and fading it out when the scene goes.
class MusicPlayer final : public Engine::Component {
    RH_COMPONENT(MusicPlayer)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _music, Engine::FieldRange::MusicName());
        RH_FIELD(v, _fadeInSeconds, 0);
        RH_FIELD(v, _fadeOutSeconds, 0);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::string _music = "music";
    float _fadeInSeconds = 4.0f;
    float _fadeOutSeconds = 1.0f;
};

}  // namespace _Game::Audio
