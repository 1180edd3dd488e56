/*
 * Registers the five test components with the engine's component registry through its macro.
 */
#include "tests/engine/data/TestComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace DataTest {
RH_REGISTER_COMPONENT(DataMarker);
RH_REGISTER_COMPONENT(DataOther);
RH_REGISTER_COMPONENT(DataProbe);
RH_REGISTER_COMPONENT(RangeProbe);
RH_REGISTER_COMPONENT(AssetProbe);
}  // namespace DataTest
