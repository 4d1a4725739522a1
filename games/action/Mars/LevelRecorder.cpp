/*
 * Keeps one integer preference; SetLevel overwrites it unconditionally, while LevelFinished writes
 * only a level above the stored one.
 */
#include "games/action/Mars/LevelRecorder.h"

#include "engine/platform/PlayerPrefs.h"

namespace Mars {

int32_t LevelRecorder::GetLevel() {
    return engine::PlayerPrefs::GetInt(kKey, 0);
}

void LevelRecorder::SetLevel(int32_t level) {
    engine::PlayerPrefs::SetInt(kKey, level);
}

void LevelRecorder::LevelFinished(int32_t level) {
    if (level > GetLevel()) SetLevel(level);
}

} // namespace Mars
