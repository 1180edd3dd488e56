#pragma once
#include <string>

#include "engine/core/FieldVisitor.h"

namespace Engine {

/// The class a reference field points at ("TrainPartGenerator" for a Ref<TrainPartGenerator>),
/// for error messages. RefField does not say, so the name is read from the field's own type.
std::string RefTargetTypeName(const RefField& field);

}  // namespace Engine
