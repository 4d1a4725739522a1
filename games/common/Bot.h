#pragma once
// Every game carries a bot that plays it through scripted input. The scene adds it when the
// shell's bots are on (`--bots`), on an object of its own.
#include <string>

#include "engine/core/SceneObject.h"
#include "shell/GameManager.h"

namespace games {

// The new bot, or null when bots are off.
template <class Bot> Bot* AddBot(const std::string& objectName) {
    if (!::GameManager::BotsEnabled()) return nullptr;
    return &engine::SceneObject::Create(objectName).AddComponent<Bot>();
}

} // namespace games
