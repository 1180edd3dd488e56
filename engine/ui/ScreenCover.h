#pragma once
// What of the screen the interface leaves to the scene behind it: the objects marked as covers
// take their laid-out rectangles, and the free area is the largest screen rectangle that meets
// none of them. A camera frames what matters in the free area, so no panel hides it.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/ReferenceCanvas.h"

namespace Engine {

class Runtime;

/// Marks an interface object whose rectangle the scene behind the interface keeps clear of,
/// whether it shows now or not (a panel that appears later must not land on the framed field).
class ScreenCover final : public Component {
    RH_COMPONENT(ScreenCover)
public:
    ScreenCover() { ++s_made; }
    void VisitFields(FieldVisitor&) override {}
    /// How many covers were ever made: a new one (a clone under an existing root too) changes it.
    static std::uint64_t MadeCount() { return s_made; }

private:
    static inline std::uint64_t s_made = 0;
};

/// The largest rectangle of a screen of `screenSize` pixels overlapping none of `covers`
/// (pixels, origin bottom-left); the whole screen when nothing covers it.
ScreenRect LargestFreeRect(std::span<const ScreenRect> covers, glm::vec2 screenSize);

/// Follows the free area of the loaded interface frame by frame. The covers are looked up again
/// when a cover is made or one of them goes; between those it allocates nothing.
class FreeScreenArea {
public:
    /// Lays the covers out on a screen of `screenSize`, again only when the covers, a layout, the
    /// hierarchy or the screen changed since; true when the free area differs from the last call's.
    bool Update(const Runtime& runtime, glm::vec2 screenSize);
    /// Pixels, origin bottom-left.
    const ScreenRect& Get() const { return _free; }

private:
    // What the covers' rectangles are laid out from.
    struct Inputs {
        std::uint64_t layouts = 0;
        std::uint64_t hierarchy = 0;
        glm::vec2 screen{0.0f};
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    void FindCovers(const Runtime& runtime);

    std::vector<Ref<ScreenCover>> _covers;
    std::vector<ScreenCover*> _found;
    std::vector<ScreenRect> _rects;
    std::uint64_t _made = 0;
    Inputs _inputs;
    ScreenRect _free;
    bool _known = false;
};

}  // namespace Engine
