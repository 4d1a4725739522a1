/*
 * The integer overloads turn the key into text and use the string ones, so SetFlag(7) and
 * GetFlag("7") share "one_shot7"; a missing entry reads as 0, hence unset.
 */
#include "games/action/Mars/FlagShip.h"

#include "engine/platform/PlayerPrefs.h"

std::string FlagShip::KeyOf(std::string_view key) {
    std::string out(keyPrefix);
    out += key;
    return out;
}

bool FlagShip::GetFlag(std::string_view key) {
    return engine::PlayerPrefs::GetInt(KeyOf(key), 0) == 1;
}

bool FlagShip::GetFlag(int32_t key) {
    return GetFlag(std::to_string(key));
}

void FlagShip::SetFlag(std::string_view key) {
    engine::PlayerPrefs::SetInt(KeyOf(key), 1);
}

void FlagShip::SetFlag(int32_t key) {
    SetFlag(std::to_string(key));
}
