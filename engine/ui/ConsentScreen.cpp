/*
 * Shows the consent notice until the player accepts, then loads the next scene; a saved answer or
 * a headless run goes straight to Continue.
 */
#include "engine/ui/ConsentScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"

RH_REGISTER_COMPONENT(Engine::ConsentScreen);

namespace Engine {

void ConsentScreen::Start() {
    const Store* store = Runtime::Current().GetServer<Store>();
    // A missing key reads as 0, which counts as not answered.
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
    // Without a store the player still moves on, but the answer is not kept.
    if (Store* store = Runtime::Current().GetServer<Store>()) store->SetInt(kAcceptedKey, 1);
    Continue();
}

void ConsentScreen::Continue() {
    // A second tap must not load the scene again.
    if (_continued) return;
    _continued = true;
    Runtime::Current().LoadScene(_nextSceneIndex);
}

}  // namespace Engine
