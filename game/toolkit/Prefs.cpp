/*
 * Passes reads and writes of saved values to the Store server of the current runtime. The store is
 * looked up afresh on each call, and no value is cached here. Reads without a store fall back to
 * the caller's default.
 */
#include "game/toolkit/Prefs.h"

#include <algorithm>
#include <string>

#include "engine/core/Fault.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"

namespace _Tools::Helpers {

namespace {
// HasCurrent is asked first, so Current is reached only when a runtime exists; callers must handle
// nullptr.
Engine::Store* CurrentStore() {
    return Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().GetServer<Engine::Store>() : nullptr;
}
}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    Engine::Store* store = CurrentStore();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

// The default goes through the same clamp as a saved value, and min must not exceed max. With 0 to
// 5, a saved 9 is read as 5, while the store is left unchanged.
int Prefs::GetIntInRange(std::string_view key, int defaultValue, int min, int max) {
    const int saved = GetInt(key, defaultValue);
    const int clamped = std::clamp(saved, min, max);
    if (clamped != saved)
        Engine::Fault::Player("saved " + std::string(key) + " " + std::to_string(saved) + " is outside " +
                              std::to_string(min) + " to " + std::to_string(max) + "; read as " +
                              std::to_string(clamped));
    return clamped;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    Engine::Store* store = CurrentStore();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

void Prefs::SetInt(std::string_view key, int value) {
    if (Engine::Store* store = CurrentStore()) store->SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (Engine::Store* store = CurrentStore()) store->SetFloat(key, value);
}

bool Prefs::HasKey(std::string_view key) {
    Engine::Store* store = CurrentStore();
    return store && store->HasKey(key);
}

void Prefs::DeleteAll() {
    if (Engine::Store* store = CurrentStore()) store->DeleteAll();
}

}  // namespace _Tools::Helpers
