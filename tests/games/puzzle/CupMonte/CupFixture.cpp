/*
 * Reads the cups' poses from the live scene and steps it until the controller accepts a pick.
 */
#include "CupFixture.h"

namespace CupMorte::testing {

bool CupScene::Lifted(int i) {
    engine::Transform& t = CupRect(i).GetTransform();
    return t.ChildCount() > 0 && t.Child(0).Owner().ActiveSelf();
}

float CupScene::Tilt(int i) {
    float z = CupRect(i).GetTransform().LocalEulerAngles().z;
    // Angles above 180 become negative: 340 reads as -20, a fully lifted cup's tilt.
    return z > 180 ? z - 360 : z;
}

bool CupScene::WaitForPick(int maxFrames) {
    return StepUntil([] { return Controller().selectionReady; }, maxFrames);
}

void CupScene::StartAndWaitForPick() {
    Tap({40, 60});
    ASSERT_TRUE(Controller().isPlaying);
    ASSERT_TRUE(WaitForPick());
}

} // namespace CupMorte::testing
