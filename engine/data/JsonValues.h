#pragma once
// Conversions between JSON values and the engine's value types, shared by the field reader, the
// field writer, the object loader and the project settings. Readers throw FieldError with what
// was expected and what was found.
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace Engine::JsonValues {

/// A short rendering of a value for error messages: `"abc"`, `3`, `[1, 2]`, `an object`.
std::string Describe(const nlohmann::json& value);

bool ToBool(const nlohmann::json& value);
/// A JSON integer within int range (3.0 is refused: an int field takes integers only).
int ToInt(const nlohmann::json& value);
float ToFloat(const nlohmann::json& value);
std::string ToString(const nlohmann::json& value);
Vector2 ToVector2(const nlohmann::json& value);
Vector3 ToVector3(const nlohmann::json& value);
Vector4 ToVector4(const nlohmann::json& value);
/// Euler angles in degrees, [x, y, z].
Quaternion ToRotation(const nlohmann::json& value);
/// [r, g, b], [r, g, b, a] with channels in 0..1, or "#RRGGBB" / "#RRGGBBAA".
Color ToColor(const nlohmann::json& value);
/// The value of the enumerator named by `value`.
int ToEnum(const nlohmann::json& value, std::span<const EnumName> names);

/// A float as the shortest decimal that reads back to it (0.1f writes as 0.1).
nlohmann::json FromFloat(float value);
nlohmann::json FromVector(std::span<const float> components);
nlohmann::json FromColor(const Color& color);
/// The enumerator's name, or its number when it has no name.
nlohmann::json FromEnum(int value, std::span<const EnumName> names);

}  // namespace Engine::JsonValues
