#include "engine/core/ComponentRegistry.h"
#include "game/toolkit/LogManager.h"
#include "game/toolkit/Rotator.h"

// Loggers configure themselves before anything else can log.
RH_REGISTER_COMPONENT_ORDER(_Tools::Managers::LogManager, -2000);
RH_REGISTER_COMPONENT(_Tools::Helpers::Rotator);
