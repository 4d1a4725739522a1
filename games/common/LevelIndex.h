#pragma once
// The entry of a game's list of layouts (or decks, or shapes) that a stored level counter picks.
#include <cstdint>

namespace games {

// The counter modulo `count`, rounded towards minus infinity: the stored counter is used as
// read, and a negative one (a hand-edited or damaged store) still picks a real entry. 0 for an
// empty list.
int32_t LevelIndex(int32_t counter, int32_t count);

} // namespace games
