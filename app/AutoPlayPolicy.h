#pragma once

namespace App {

/// How the built-in player chooses among the upgrades it can afford (--autoplay-policy).
enum class AutoPlayPolicy {
    Cheapest,     // the lowest price first, ties to the one bought less often
    LeastBought,  // the one bought least often first, ties to the lower price
};

}  // namespace App
