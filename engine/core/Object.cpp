#include "engine/core/Object.h"

namespace Engine {

Handle Liveness::Acquire() {
    if (_generations.empty()) _generations.push_back(0);  // slot 0, never handed out
    if (!_freeSlots.empty()) {
        const uint32_t slot = _freeSlots.back();
        _freeSlots.pop_back();
        return {slot, _generations[slot]};
    }
    _generations.push_back(1);
    return {static_cast<uint32_t>(_generations.size() - 1), 1};
}

void Liveness::Release(Handle handle) {
    if (!IsAlive(handle)) return;
    ++_generations[handle.slot];
    _freeSlots.push_back(handle.slot);
}

}  // namespace Engine
