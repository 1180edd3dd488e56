// Linked with every game module, as the game is: each manager that carries out a purchase
// outside the economy has registered the route the cash ledger charges it through.
#include <gtest/gtest.h>

#include "game/economy/PlayerScore.h"

using _Game::Player::ExternalPurchase;
using _Game::Player::PlayerScore;

TEST(ChargeRoutes, EveryPurchaseMadeOutsideTheEconomyIsCharged) {
    for (ExternalPurchase purchase : {ExternalPurchase::TrainAdded, ExternalPurchase::TrackAdded,
                                      ExternalPurchase::WeaponUpgrade, ExternalPurchase::FenceUpgraded})
        EXPECT_TRUE(PlayerScore::HasChargeRoute(purchase)) << PlayerScore::ExpectedSourceName(purchase);
}
