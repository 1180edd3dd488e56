/*
 * Keeps the tabs that signed in and a list of pages addressed by tab id. A selection walks both
 * lists in full and redraws everything from the chosen tab, so no previous selection has to be
 * stored.
 */
#include "game/ui/TabGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/ui/PanelSupport.h"
#include "game/ui/TabButton.h"

RH_REGISTER_COMPONENT(_Game::UI::TabGroup);

namespace _Game::UI {

namespace {
void SetTabOpacity(TabButton& tab, float opacity) {
    if (Engine::Image* face = tab.GetComponent<Engine::Image>()) {
        Engine::Color color = face->GetColor();
        color.a = opacity;
        face->SetColor(color);
    }
}
}  // namespace

void TabGroup::Subscribe(TabButton& tabButton) {
    _tabButtons.emplace_back(&tabButton);
    // Marked as the page the scene shows: the tab of a hidden page starts faded.
    const auto page = static_cast<std::size_t>(tabButton.Id());
    // A negative id turns into a huge unsigned index and fails the bounds test like one past the
    // end, so that tab starts faded.
    const Engine::SceneObject* shown = page < _pagesToSwap.size() ? _pagesToSwap[page].Get() : nullptr;
    SetTabOpacity(tabButton, shown && shown->IsActiveSelf() ? 1.0f : _unselectedOpacity);
}

void TabGroup::OnTabSelected(TabButton& tabButton) {
    for (const Engine::Ref<TabButton>& tab : _tabButtons) {
        TabButton* t = tab.Get();
        if (!t) continue;
        if (t == &tabButton)
            t->GetTransform().SetAsLastSibling();
        else
            t->GetTransform().SetAsFirstSibling();
        SetTabOpacity(*t, t == &tabButton ? 1.0f : _unselectedOpacity);
    }
    // An id that matches no page hides them all.
    for (std::size_t i = 0; i < _pagesToSwap.size(); ++i)
        SetActive(_pagesToSwap[i], static_cast<int>(i) == tabButton.Id());
}

}  // namespace _Game::UI
