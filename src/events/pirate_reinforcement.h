// The pirates' reinforcements from another universe.
#pragma once

#include <cstdint>

namespace korvane {

struct Game;

// A pirate fleet or system with this many ships or more receives nothing.
inline constexpr int16_t PIRATE_SHIP_CAP = 9900;

// While the pirates are in the game, in 1 year of 2: ships for their
// highest-numbered fleet in flight below the cap, else for their
// highest-numbered system below it.
void pirateReinforcementEvent(Game& game);

}  // namespace korvane
