#pragma once
// The first-visit hint every game shows: the scene's tutorial key in the store says whether
// this is the scene's first visit (reading it marks the visit, so it is read once, when the
// level starts), and the hint goes at the first press on the game. A press on the shell's
// overlay does not count.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace games {

// True on the scene's first visit, once for the lifetime of the installation.
bool FirstVisit();

// For a hint built shown: keeps it on the first visit and hides it otherwise. True when shown.
bool ShowHintOnFirstVisit(engine::SceneObject* hint);

// Shows the hint now and hides it at the first press on the game from the next frame on. The
// routine belongs to `host`, so it ends with the host's scene.
engine::RoutineHandle ShowHintUntilFirstPress(engine::Behaviour& host,
                                              engine::ObjectRef<engine::SceneObject> hint);

// Both in one: on the first visit shows the hint until the first press on the game. True when
// shown.
bool OpenFirstVisitHint(engine::Behaviour& host, engine::ObjectRef<engine::SceneObject> hint);

} // namespace games
