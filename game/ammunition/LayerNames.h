#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace _Game::Ammunition {

/// The physics layer mask of the named layers. A name the project does not define adds nothing
/// and is reported as an error naming `owner` (the component and field that hold the list).
uint32_t LayerMaskOf(const std::vector<std::string>& names, std::string_view owner);

}  // namespace _Game::Ammunition
