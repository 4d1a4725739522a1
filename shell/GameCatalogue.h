#pragma once
// The eighteen mini-games, one record each: the code that names a game in the orders, the
// scene that plays it, its title, the picture and colours of its unlock card, and its kind.
// Every other table of games (the scene lookup, the titles, the cards) is read from here.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

enum class GameKind : int32_t { Quiz = 0, Puzzle = 1, Action = 2 };

// "Quiz", "Puzzle" or "Action", as the card shows it.
const char* GameKindName(GameKind kind);

struct GameRecord {
    std::string code;      // upper case
    std::string scene;     // the scene that plays it
    std::string title;     // what the player reads, e.g. "Archery Duel"
    std::string cardEmoji; // the picture on its card
    GameKind kind = GameKind::Action;
    engine::Color cardTop, cardBottom; // the blend of the card's tile
};

// All eighteen in catalogue order (the order the random pick for an unknown code draws from).
const std::vector<GameRecord>& GameCatalogue();
// The record of a code in any letter case, or null.
const GameRecord* FindGame(std::string_view code);
// The record whose scene is `scene`, or null.
const GameRecord* FindGameByScene(std::string_view scene);
// Codes whose scenes are still served by the placeholder game, in catalogue order.
std::vector<std::string> PlaceholderCodes();

// A game code upper-cased, culture-invariant (plain ASCII).
std::string UpperCode(std::string_view code);
