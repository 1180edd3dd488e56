#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace _Tools::Extensions {

/// Changes only the alpha of an image's colour.
struct ImageExtensions {
    static void ChangeAlpha(Engine::Image& image, float alpha) {
        Engine::Color c = image.GetColor();
        c.a = alpha;
        image.SetColor(c);
    }
};

/// Changes only the alpha of a text label's colour.
struct TextLabelExtensions {
    static void ChangeAlpha(Engine::TextLabel& label, float alpha) {
        Engine::Color c = label.GetColor();
        c.a = alpha;
        label.SetColor(c);
    }
};

/// Modified copies of a vector.
struct Vector3Extensions {
    static Engine::Vector3 With(const Engine::Vector3& original, std::optional<float> x = {},
                                std::optional<float> y = {}, std::optional<float> z = {}) {
        return {x.value_or(original.x), y.value_or(original.y), z.value_or(original.z)};
    }
    /// The vector projected onto the horizontal plane.
    static Engine::Vector3 Flat(const Engine::Vector3& original) { return {original.x, 0, original.z}; }
};

}  // namespace _Tools::Extensions
