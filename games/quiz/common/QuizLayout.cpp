/*
 * Apply measures the canvas anew on each call, so both insets follow a resized screen; with no
 * canvas found, the element keeps its current rectangle.
 */
#include "games/quiz/common/QuizLayout.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "games/common/ScreenFit.h"

namespace quiz {

void BelowMenuBar::Apply() {
    engine::ui::Canvas* canvas = engine::ui::Canvas::Find(Owner());
    if (!canvas) return;
    const float height = engine::ui::RectTransform::Of(canvas->Owner()).Size().y;
    engine::ui::RectTransform::Of(Owner()).Stretch(0, ScreenFit::BandShare() * height, 0,
                                                   ScreenFit::MenuBarShare() * height);
}

} // namespace quiz
