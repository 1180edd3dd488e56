#include "engine/core/Event.h"

#include <string>

#include "engine/core/Fault.h"

namespace Engine {

// An object ends its subscriptions before its handle is given back, so no raise should meet a
// handler whose object is gone: one that does names the class that broke the rule.
void EventBase::ReportGoneSubscriber(std::string_view ownerName) {
    if (!kDevelopmentBuild) return;
    Fault::Check(false, "An event met a handler of a " + std::string(ownerName) +
                            " that is gone: it was destroyed without ending its subscription");
}

}  // namespace Engine
