#pragma once
#include <stdexcept>

namespace Engine {

/// Bad designer data: malformed JSON, an unknown class or field, a wrong value, a dangling
/// reference, a missing prefab, an unregistered scene. The message names the file, the object
/// path, the component and field, and what was expected.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What is wrong with one value ("expected a number, got \"abc\""), before the code that knows
/// where the value was found turns it into a DataError.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
