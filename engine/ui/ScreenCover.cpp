#include "engine/ui/ScreenCover.h"

#include <algorithm>
#include <array>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiLayout.h"

RH_REGISTER_COMPONENT(Engine::ScreenCover);

namespace Engine {

namespace {
// More covers than any interface has; the edges of the rest are left out of the search.
constexpr std::size_t kMostCovers = 32;
constexpr std::size_t kMostEdges = 2 * kMostCovers + 2;

bool Overlap(float aMin, float aMax, float bMin, float bMax) { return aMin < bMax && bMin < aMax; }
}  // namespace

ScreenRect LargestFreeRect(std::span<const ScreenRect> covers, glm::vec2 screenSize) {
    covers = covers.first(std::min(covers.size(), kMostCovers));
    // A largest free rectangle has each side on a screen edge or on a cover's edge: try every
    // pair of x edges, and between them the tallest gap the covers there leave.
    std::array<float, kMostEdges> xs{};
    std::size_t edges = 0;
    xs[edges++] = 0.0f;
    xs[edges++] = screenSize.x;
    for (const ScreenRect& c : covers) {
        xs[edges++] = std::clamp(c.min.x, 0.0f, screenSize.x);
        xs[edges++] = std::clamp(c.Max().x, 0.0f, screenSize.x);
    }
    std::sort(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(edges));
    ScreenRect best{{0.0f, 0.0f}, {0.0f, 0.0f}};
    std::array<glm::vec2, kMostCovers> blocked{};
    for (std::size_t i = 0; i < edges; ++i) {
        for (std::size_t j = i + 1; j < edges; ++j) {
            const float x0 = xs[i], x1 = xs[j];
            if (x1 <= x0) continue;
            std::size_t count = 0;
            for (const ScreenRect& c : covers)
                if (Overlap(x0, x1, c.min.x, c.Max().x) && c.size.y > 0.0f)
                    blocked[count++] = {c.min.y, c.Max().y};
            std::sort(blocked.begin(), blocked.begin() + static_cast<std::ptrdiff_t>(count),
                      [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
            float from = 0.0f;
            auto consider = [&](float to) {
                const float area = (x1 - x0) * (to - from);
                if (to > from && area > best.size.x * best.size.y) best = {{x0, from}, {x1 - x0, to - from}};
            };
            for (std::size_t k = 0; k < count; ++k) {
                consider(std::min(blocked[k].x, screenSize.y));
                from = std::max(from, blocked[k].y);
            }
            consider(screenSize.y);
        }
    }
    return best;
}

void FreeScreenArea::FindCovers(const Runtime& runtime) {
    _found.clear();
    _made = ScreenCover::MadeCount();
    runtime.ForEachRoot([&](SceneObject& root) { root.GetComponentsInChildren(_found, true); });
    _covers.assign(_found.begin(), _found.end());
}

bool FreeScreenArea::Update(const Runtime& runtime, glm::vec2 screenSize) {
    const std::uint64_t hierarchy = Transform::HierarchyChangeCount();
    const bool lost = std::any_of(_covers.begin(), _covers.end(), [](const Ref<ScreenCover>& c) { return !c; });
    // A cover that went, or one made since the last search (a loaded scene or a clone), means the
    // list is out of date; a cover moved within the hierarchy is still in it.
    const bool found = !_known || lost || ScreenCover::MadeCount() != _made;
    if (found) FindCovers(runtime);
    // The covers' rectangles follow from the layouts, the hierarchy and the screen alone: while
    // none of them changes, neither does the free area.
    const Inputs inputs{RectLayout::ChangeCount(), hierarchy, screenSize};
    if (_known && !found && inputs == _inputs) return false;
    _inputs = inputs;
    _rects.clear();
    for (const Ref<ScreenCover>& cover : _covers)
        _rects.push_back(LaidOutScreenRectOf(cover->GetSceneObject(), screenSize));
    const ScreenRect free = LargestFreeRect(_rects, screenSize);
    const bool changed = !_known || free.min != _free.min || free.size != _free.size;
    _free = free;
    _known = true;
    return changed;
}

}  // namespace Engine
