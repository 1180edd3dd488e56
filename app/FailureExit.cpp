#include "app/FailureExit.h"

#include <cstdio>

#include "app/Options.h"
#include "engine/data/DataError.h"
#include "engine/input/InputScript.h"
#include "engine/store/Store.h"

namespace App {

int ReportFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Engine::DataError& e) {
        std::fprintf(stderr, "railhold: bad game data: %s\n", e.what());
        return 3;
    } catch (const Engine::InputScriptError& e) {
        // The script is named on the command line: one that cannot be read or used is a usage error.
        std::fprintf(stderr, "railhold: --input: %s\n", e.what());
        return kUsageError;
    } catch (const Engine::StoreError& e) {
        std::fprintf(stderr, "railhold: %s\n", e.what());
        return kSaveError;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "railhold: %s\n", e.what());
        return 1;
    }
}

}  // namespace App
