#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {

/// Names something that may be gone: an index into the table that gave it out and the generation
/// that index had then. The tag keeps kinds apart (a routine's handle is no mesh's handle). The
/// zero handle is null: no table ever gives out index 0, so it is never valid.
template <class Tag>
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

/// Hands out the handles of one kind and answers whether each is still valid. A released index is
/// given out again under a newer generation, so every copy of the old handle answers invalid.
/// Generations are odd while their index is in use and even while it is free; a table that has
/// reserved room for its high mark allocates nothing as handles come and go.
template <class Tag>
class HandleTable {
public:
    /// Constant-initialised, so a static table is ready before any static object takes a handle.
    constexpr HandleTable() = default;
    explicit HandleTable(std::size_t capacity) { Reserve(capacity); }

    Handle<Tag> Acquire() {
        if (_generations.empty()) _generations.push_back(0);  // index 0, never given out
        uint32_t index;
        if (!_free.empty()) {
            index = _free.back();
            _free.pop_back();
        } else {
            index = static_cast<uint32_t>(_generations.size());
            _generations.push_back(0);
        }
        return {index, ++_generations[index]};
    }

    /// Ends the handle; a handle that is already invalid is left alone. True when it was valid.
    bool Release(Handle<Tag> handle) {
        if (!IsValid(handle)) return false;
        ++_generations[handle.index];
        _free.push_back(handle.index);
        return true;
    }

    bool IsValid(Handle<Tag> handle) const {
        return handle.index != 0 && handle.index < _generations.size() &&
               _generations[handle.index] == handle.generation;
    }
    /// Whether the index is in use (by whichever generation).
    bool IsInUse(uint32_t index) const {
        return index != 0 && index < _generations.size() && (_generations[index] & 1u) != 0;
    }
    /// The handle now using `index` (see IsInUse).
    Handle<Tag> At(uint32_t index) const { return {index, _generations[index]}; }
    /// One past the highest index ever given out: every index of a valid handle is below it.
    uint32_t End() const { return static_cast<uint32_t>(_generations.size()); }
    /// Handles valid now.
    std::size_t Count() const { return _generations.empty() ? 0 : _generations.size() - 1 - _free.size(); }
    void Reserve(std::size_t capacity) {
        _generations.reserve(capacity + 1);
        _free.reserve(capacity);
    }

private:
    std::vector<uint32_t> _generations;  // by index; index 0 is never given out
    std::vector<uint32_t> _free;            // given out again last-released first
};

/// Values addressed by handles of their own kind: a HandleTable beside the values, by index.
/// A value lives from Insert to Erase; its storage is reused by later values, never freed.
template <class T, class Tag = T>
class SlotMap {
public:
    SlotMap() = default;
    explicit SlotMap(std::size_t capacity) : _table(capacity) { _values.reserve(capacity + 1); }

    Handle<Tag> Insert(T value) {
        const Handle<Tag> handle = _table.Acquire();
        if (handle.index >= _values.size()) _values.resize(handle.index + 1);
        _values[handle.index] = std::move(value);
        return handle;
    }
    /// Ends the handle and resets its value; an invalid handle is left alone.
    void Erase(Handle<Tag> handle) {
        if (_table.Release(handle)) _values[handle.index] = std::nullopt;
    }
    bool IsValid(Handle<Tag> handle) const { return _table.IsValid(handle); }
    /// The value behind a valid handle, else nullptr.
    T* Get(Handle<Tag> handle) { return IsValid(handle) ? &*_values[handle.index] : nullptr; }
    const T* Get(Handle<Tag> handle) const { return IsValid(handle) ? &*_values[handle.index] : nullptr; }
    const HandleTable<Tag>& GetTable() const { return _table; }

    /// Calls `visit(handle, value)` for every value, in index order.
    template <class F>
    void ForEach(F&& visit) {
        for (uint32_t index = 1; index < _table.End(); ++index)
            if (_table.IsInUse(index)) visit(_table.At(index), *_values[index]);
    }

private:
    HandleTable<Tag> _table;
    std::vector<std::optional<T>> _values;  // by index; empty while the index is free
};

}  // namespace Engine
