#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"

namespace _Game::UI {

class TabGroup;

/// A tab of the upgrade panel: a click shows page `_id` of its group and brings the tab to the
/// front. Sits on an object with a Button control.
class TabButton final : public Engine::Component {
    RH_COMPONENT(TabButton)
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        RH_FIELD(v, _tabGroup);
        RH_FIELD(v, _id, 0);
    }
    int Id() const { return _id; }
    /// The click on the tab.
    void OnPointerClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<TabGroup> _tabGroup;
    int _id = 0;
    Engine::Ref<Engine::Button> _button;
};

}  // namespace _Game::UI
