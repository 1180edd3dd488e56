/*
 * Checks how the inventory changes an item and keeps the store in step with it. The cache is
 * static and shared by all tests, so each one clears it before relying on the store. A value has
 * to be read once before a change is applied to it and rounded.
 */
#include <gtest/gtest.h>

#include "game/flow/Inventory.h"
#include "game/toolkit/Prefs.h"
#include "tests/support/GameHarness.h"

using _Game::Persistent::Inventory;
using _Tools::Helpers::Prefs;

TEST(Inventory, ChangesRoundToOneDecimalWithTiesToEven) {
    struct Case {
        float held;
        float change;
        bool add;
        float stored;
    };
    const Case cases[] = {
        {1, 0.25f, true, 1.2f},        // 1.25 goes to the even digit
        {12, 0.1f, true, 12.1f},
        {10, 0.35f, true, 10.4f},      // 10.35 as a float lies just above the tie
        {30.5f, 25, false, 5.5f},
        {100, 28.75f, false, 71.2f},   // 71.25: even digit
        {10, 25, false, -15},          // may go below zero: affordability is the caller's test
    };
    for (const Case& c : cases) {
        Testing::GameHarness h;
        Inventory::ClearInventory();
        Prefs::SetFloat("Cash", c.held);
        // Loads the held amount into the cache; an item that is not cached would take the change
        // unrounded.
        Inventory::GetItemValue("Cash");
        if (c.add)
            Inventory::AddItemValue("Cash", c.change);
        else
            Inventory::SubtractItemValue("Cash", c.change);
        EXPECT_EQ(Prefs::GetFloat("Cash", -1), c.stored) << c.held << (c.add ? " + " : " - ") << c.change;
    }
}

TEST(Inventory, ReadsTheStoreAndAnUncachedItemTakesTheValueUnrounded) {
    Testing::GameHarness h;
    Inventory::ClearInventory();
    EXPECT_EQ(Inventory::GetItemValue("Cash"), 0.0f) << "fresh install";
    Inventory::ClearInventory();
    // Nothing is cached here, so 0.25 is stored as it is, not as 0.2.
    Inventory::AddItemValue("Cash", 0.25f);
    EXPECT_EQ(Prefs::GetFloat("Cash", 0), 0.25f);
    Prefs::SetFloat("Cash", 9);
    Inventory::ClearInventory();
    EXPECT_EQ(Inventory::GetItemValue("Cash"), 9.0f) << "clearing the cache reloads from the store";
    // Leaves no cached cash behind for later tests.
    Inventory::ClearInventory();
}
