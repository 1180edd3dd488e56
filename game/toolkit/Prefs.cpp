#include "game/toolkit/Prefs.h"

#include "engine/core/Runtime.h"
#include "engine/store/Store.h"

namespace _Tools::Helpers {

namespace {
Engine::Store* CurrentStore() {
    return Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().GetServer<Engine::Store>() : nullptr;
}
}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    Engine::Store* store = CurrentStore();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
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
