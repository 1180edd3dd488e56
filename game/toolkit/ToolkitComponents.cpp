#include "engine/core/ComponentRegistry.h"
#include "game/toolkit/LogManager.h"

// Loggers configure themselves before anything else can log.
RH_REGISTER_COMPONENT_ORDER(_Tools::Managers::LogManager, -2000);
