/*
 * Turns a caught exception into a message and an exit code by rethrowing it and letting its type
 * pick the handler. Handlers are tried from the top, so the general one has to stay last or it
 * would take the specific errors' codes.
 */
#include "app/FailureExit.h"

#include <cstdio>

#include "app/DataPaths.h"
#include "app/Options.h"
#include "engine/data/DataError.h"
#include "engine/input/InputScript.h"
#include "engine/store/Store.h"

namespace App {

int ReportFailure(const std::exception_ptr& error, const std::filesystem::path& assets) {
    try {
        std::rethrow_exception(error);
    } catch (const Engine::DataError& e) {
        std::fprintf(stderr, "railhold: bad game data: %s\n", e.what());
        // The default empty path means no folder to compare; the walk over the assets happens only
        // here, once the data has already failed.
        if (!assets.empty() && AssetsNewerThanBinary(assets))
            std::fprintf(stderr,
                         "railhold: files in %s changed after this build of railhold was made; if not by your own "
                         "edit, the build is older than the data: rebuild it (scripts/play, or cmake --build build)\n",
                         assets.c_str());
        return 3;
    } catch (const Engine::InputScriptError& e) {
        // The script is named on the command line: one that cannot be read or used is a usage error.
        std::fprintf(stderr, "railhold: --input: %s\n", e.what());
        return kUsageError;
    } catch (const Engine::StoreError& e) {
        std::fprintf(stderr, "railhold: %s\n", e.what());
        // The same code a run returns when its last commit fails.
        return kSaveError;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "railhold: %s\n", e.what());
        return 1;
    }
}

}  // namespace App
