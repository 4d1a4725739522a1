#include "games/puzzle/MatchMemory/CardView.h"

namespace MatchMemory {

void CardView::LateUpdate() {
    engine::SpriteRenderer* pic = picture.Get();
    engine::SpriteRenderer* face = plate.Get();
    if (pic && face) face->color.a = pic->color.a;
}

} // namespace MatchMemory
