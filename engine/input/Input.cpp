/*
 * Forwards static input queries to the InputServer of the current runtime. The server is looked up
 * afresh on every call, so a change of runtime takes effect at once and no pointer is kept here.
 * Each query supplies its own neutral answer when the lookup gives null, except GetTouch, which
 * throws.
 */
#include "engine/input/Input.h"

#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/InputServer.h"

namespace Engine {
namespace {

// HasCurrent is asked first so that Current is reached only when a runtime exists.
const InputServer* Server() {
    return Runtime::HasCurrent() ? Runtime::Current().GetServer<InputServer>() : nullptr;
}

}  // namespace

int Input::GetTouchCount() {
    const InputServer* server = Server();
    return server ? server->GetTouchCount() : 0;
}

// No touch can stand for "none", so a missing server is an error here; loops bounded by
// GetTouchCount never reach the throw.
Touch Input::GetTouch(int index) {
    if (const InputServer* server = Server()) return server->GetTouch(index);
    throw std::out_of_range("touch index " + std::to_string(index) + " is out of range: there is no input");
}

bool Input::GetMouseButton(MouseButton button) {
    const InputServer* server = Server();
    return server && server->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(MouseButton button) {
    const InputServer* server = Server();
    return server && server->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(MouseButton button) {
    const InputServer* server = Server();
    return server && server->GetMouseButtonUp(button);
}

// Without a server this equals the bottom-left corner, so the position alone can't show that input
// is missing.
Vector2 Input::GetMousePosition() {
    const InputServer* server = Server();
    return server ? server->GetMousePosition() : Vector2(0.0f);
}

float Input::GetAxis(std::string_view name) {
    const InputServer* server = Server();
    return server ? server->GetAxis(name) : 0.0f;
}

bool Input::GetKey(Key key) {
    const InputServer* server = Server();
    return server && server->GetKey(key);
}

bool Input::GetKeyDown(Key key) {
    const InputServer* server = Server();
    return server && server->GetKeyDown(key);
}

bool Input::GetKeyUp(Key key) {
    const InputServer* server = Server();
    return server && server->GetKeyUp(key);
}

// Can be 0, so check it before dividing, as for an aspect ratio.
int Input::GetScreenWidth() {
    const InputServer* server = Server();
    return server ? server->GetScreenWidth() : 0;
}

int Input::GetScreenHeight() {
    const InputServer* server = Server();
    return server ? server->GetScreenHeight() : 0;
}

// The span owns nothing: it is a view of positions stored elsewhere, or empty without a server.
std::span<const Vector2> Input::GetTaps() {
    const InputServer* server = Server();
    return server ? server->GetTaps() : std::span<const Vector2>();
}

}  // namespace Engine
