#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class Texture;

/// Per-renderer shader values laid over a shared material, so objects that share one material
/// can each show their own tint. Reused buffers: clearing keeps the capacity.
class PropertyBlock {
public:
    void Clear() { _entries.clear(); }
    bool IsEmpty() const { return _entries.empty(); }
    void SetColor(std::string_view name, const Color& value) { Slot(name) = Entry{std::string(name), Kind::Color, value}; }
    void SetVector(std::string_view name, const Vector4& value) {
        Entry& e = Slot(name);
        e = Entry{std::string(name), Kind::Vector};
        e.vector = value;
    }
    void SetFloat(std::string_view name, float value) {
        Entry& e = Slot(name);
        e = Entry{std::string(name), Kind::Float};
        e.number = value;
    }
    void SetTexture(std::string_view name, const Texture* value) {
        Entry& e = Slot(name);
        e = Entry{std::string(name), Kind::Texture};
        e.texture = value;
    }
    /// The colour under `name`, if the block holds one.
    bool TryGetColor(std::string_view name, Color& out) const { return TryGet(name, Kind::Color, &Entry::color, out); }
    bool TryGetFloat(std::string_view name, float& out) const { return TryGet(name, Kind::Float, &Entry::number, out); }
    bool TryGetVector(std::string_view name, Vector4& out) const {
        return TryGet(name, Kind::Vector, &Entry::vector, out);
    }
    const Texture* GetTexture(std::string_view name) const {
        const Texture* texture = nullptr;
        TryGet(name, Kind::Texture, &Entry::texture, texture);
        return texture;
    }

private:
    enum class Kind { Color, Vector, Float, Texture };
    struct Entry {
        std::string name;
        Kind kind = Kind::Color;
        Color color{};
        Vector4 vector{0};
        float number = 0;
        const Texture* texture = nullptr;
    };
    template <class T>
    bool TryGet(std::string_view name, Kind kind, T Entry::*field, T& out) const {
        for (const Entry& e : _entries)
            if (e.kind == kind && e.name == name) {
                out = e.*field;
                return true;
            }
        return false;
    }
    // Writing a name again replaces its value: the later write wins.
    Entry& Slot(std::string_view name) {
        for (Entry& e : _entries)
            if (e.name == name) return e;
        return _entries.emplace_back();
    }
    std::vector<Entry> _entries;
};

}  // namespace Engine
