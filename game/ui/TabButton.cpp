/*
 * Joins its group on start and hands clicks to it, so the group switches the pages while the tab
 * resets only its own scale.
 */
#include "game/ui/TabButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/ui/TabGroup.h"

RH_REGISTER_COMPONENT(_Game::UI::TabButton);

namespace _Game::UI {

void TabButton::Start() {
    if (TabGroup* group = _tabGroup.Get()) group->Subscribe(*this);
    _button = GetSceneObject().GetComponent<Engine::Button>();
    if (Engine::Button* button = _button.Get()) button->OnClick().Subscribe(this, &TabButton::OnPointerClick);
}

void TabButton::OnDestroy() { Engine::Tweens::Kill(GetTransform()); }

void TabButton::OnPointerClick() {
    if (TabGroup* group = _tabGroup.Get()) group->OnTabSelected(*this);
    // Ends the train tab's reveal pulse.
    Engine::Tweens::Kill(GetTransform());
    // Killing the tween leaves the scale wherever the pulse had got to, so it is put back to 1.
    GetTransform().SetLocalScale(Engine::Vector3(1.0f));
}

}  // namespace _Game::UI
