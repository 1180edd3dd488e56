#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace _Game::UI {

class TabButton;

/// The tabs of the upgrade panel and the pages they show: one page at a time, its tab in front
/// at full strength, the others faded to the unselected opacity so the chosen one stands out.
class TabGroup final : public Engine::Component {
    RH_COMPONENT(TabGroup)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _pagesToSwap);
        RH_FIELD(v, _unselectedOpacity, 0, 1);
    }
    /// Adds a tab (each tab does it on start).
    void Subscribe(TabButton& tabButton);
    /// Shows the tab's page alone and draws the tab over the others.
    void OnTabSelected(TabButton& tabButton);

private:
    std::vector<Engine::Ref<TabButton>> _tabButtons;
    std::vector<Engine::Ref<Engine::SceneObject>> _pagesToSwap;
    float _unselectedOpacity = 1.0f;
};

}  // namespace _Game::UI
