#pragma once
#include <stdexcept>

namespace Engine {

/// Raised when the renderer cannot start or cannot build a GPU resource; the message says why.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
