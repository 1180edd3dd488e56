#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/ConsentScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"

RH_REGISTER_COMPONENT(Engine::Image);
RH_REGISTER_COMPONENT(Engine::TextLabel);
RH_REGISTER_COMPONENT(Engine::Button);
RH_REGISTER_COMPONENT(Engine::ConsentScreen);
RH_REGISTER_COMPONENT(Engine::RectLayout);

namespace Engine {

void ConsentScreen::Start() {
    const Store* store = Runtime::Current().GetServer<Store>();
    if (store && store->GetInt(kAcceptedKey, 0) == 1) {
        // Answered before: not even one frame of the notice.
        GetSceneObject().SetActive(false);
        Continue();
        return;
    }
    if (TextLabel* notice = _notice.Get()) notice->SetText(kNotice);
    if (Button* button = _continueButton.Get()) button->OnClick().Subscribe(this, &ConsentScreen::Accept);
    if (Runtime::Current().IsHeadless()) Continue();
}

void ConsentScreen::Accept() {
    if (Store* store = Runtime::Current().GetServer<Store>()) store->SetInt(kAcceptedKey, 1);
    Continue();
}

void ConsentScreen::Continue() {
    if (_continued) return;
    _continued = true;
    Runtime::Current().LoadScene(_nextSceneIndex);
}

}  // namespace Engine
