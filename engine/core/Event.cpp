#include "engine/core/Event.h"

#include <string>

#include "engine/core/Log.h"

namespace Engine {

void EventBase::ReportGoneSubscriber(std::string_view ownerName) {
#ifdef RH_DEVELOPMENT
    LogSinks::Write(LogLevel::Warning, "An event skipped a handler of a " + std::string(ownerName) +
                                           " that is gone: it was destroyed without ending its subscription");
#else
    (void)ownerName;
#endif
}

}  // namespace Engine
