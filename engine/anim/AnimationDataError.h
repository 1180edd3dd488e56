#pragma once
#include "engine/data/DataError.h"

namespace Engine {

/// Animation data that cannot be used: the message names the file, the place in it and what was
/// expected there. It is designer data like any other, so it is a DataError.
class AnimationDataError : public DataError {
public:
    using DataError::DataError;
};

}  // namespace Engine
