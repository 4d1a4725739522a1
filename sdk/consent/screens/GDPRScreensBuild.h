#pragma once
// Lays out the consent screens under the host's canvas.
#include "engine/core/SceneObject.h"

class UIBriskGDPR;

void BuildGDPRScreens(UIBriskGDPR& host, engine::SceneObject& canvas);
