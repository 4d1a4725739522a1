#include "games/puzzle/MatchMemory/CardView.h"

namespace MatchMemory {

void CardView::LateUpdate() {
    engine::SpriteRenderer* pic = picture.Get();
    if (!pic) return;
    const float shown = pic->color.a;
    if (engine::SpriteRenderer* f = face.Get()) f->color.a = shown;
    // The face covers the back whole: skip drawing what cannot be seen.
    if (engine::SpriteRenderer* b = back.Get()) b->SetEnabled(shown < 1);
}

} // namespace MatchMemory
