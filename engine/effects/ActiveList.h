#pragma once
#include <algorithm>
#include <span>
#include <vector>

namespace Engine {

/// The running instances of one effect class, for the code that draws them. Instances add
/// themselves on enable and remove themselves on disable (and on destruction, to be safe);
/// the storage grows to the largest number running at once and is then reused.
template <class T>
class ActiveList {
public:
    void Add(T* item) { _items.push_back(item); }
    void Remove(T* item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) return;
        *it = _items.back();
        _items.pop_back();
    }
    std::span<T* const> Items() const { return _items; }

private:
    std::vector<T*> _items;
};

}  // namespace Engine
