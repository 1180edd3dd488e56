// The widgets that live in their headers alone, registered for the scene and prefab files.
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"

RH_REGISTER_COMPONENT(Engine::Image);
RH_REGISTER_COMPONENT(Engine::TextLabel);
RH_REGISTER_COMPONENT(Engine::Button);
RH_REGISTER_COMPONENT(Engine::RectLayout);
