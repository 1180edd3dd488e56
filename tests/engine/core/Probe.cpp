/*
 * Registers both probes; order -100 puts EarlyProbe ahead of Probe.
 */
#include "Probe.h"

RH_REGISTER_COMPONENT(Probes::Probe);
RH_REGISTER_COMPONENT_ORDER(Probes::EarlyProbe, -100);
