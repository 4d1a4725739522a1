/*
 * Two static shortcuts that load a scene by fixed name.
 */
#include "shell/SceneController.h"

#include "engine/core/Scenes.h"

void SceneController::OpenMenu() {
    engine::Scenes::Load("Menu");
}

void SceneController::OpenGame() {
    engine::Scenes::Load("Game");
}
