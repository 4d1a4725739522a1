/*
 * Folds one frame's touch list into three flags that start false and only ever turn on, so touch
 * order does not matter and an empty list leaves them all false.
 */
#include "games/action/Mars/TouchSides.h"

namespace Mars {

TouchSides ReadTouches(const std::vector<engine::Touch>& touches, float screenWidth) {
    const float middle = screenWidth * 0.5f;
    TouchSides sides;
    for (const engine::Touch& touch : touches) {
        if (touch.position.x > middle)
            sides.right = true;
        else
            sides.left = true;
        if (touch.phase == engine::TouchPhase::Began) sides.began = true;
    }
    return sides;
}

} // namespace Mars
