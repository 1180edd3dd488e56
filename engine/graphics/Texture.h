#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace Engine {

/// A texture asset, referenced by materials and property blocks.
class Texture final : public Component {
    RH_COMPONENT(Texture)
public:
    void VisitFields(FieldVisitor& v) override { RH_FIELD(v, _file); }
    const std::string& GetFile() const { return _file; }

private:
    std::string _file;
};

}  // namespace Engine
