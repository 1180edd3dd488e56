// Linked with every game module: the game manager runs before every other game component (only
// the log manager, which sets up logging, runs earlier), so the level state it sets up on wake
// and start is there when the others first read it.
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"

TEST(ExecutionOrder, TheGameManagerRunsBeforeEveryOtherComponent) {
    const int gameManager = Engine::ComponentRegistry::ExecutionOrderOf("GameManager");
    EXPECT_LT(Engine::ComponentRegistry::ExecutionOrderOf("LogManager"), gameManager);
    int others = 0;
    for (const auto& [name, entry] : Engine::ComponentRegistry::All()) {
        if (name == "GameManager" || name == "LogManager") continue;
        ++others;
        EXPECT_LT(gameManager, Engine::ComponentRegistry::ExecutionOrderOf(name)) << name;
    }
    EXPECT_GT(others, 50) << "the game's components are registered";
}
