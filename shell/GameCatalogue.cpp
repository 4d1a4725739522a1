/*
 * Holds the fixed table of games and the lookups over it. FindGame upper-cases the requested code
 * before comparing, FindGameByScene compares scene names as they are, and both return a pointer
 * into one static table, so the pointer stays valid after the call. PlaceholderCodes subtracts a
 * list of built games from the same table. Codes in the table must be upper case, since the lookup
 * converts only the caller's code.
 */
#include "shell/GameCatalogue.h"

#include <algorithm>

#include "engine/core/EnumName.h"

using engine::Color;

const char* GameKindName(GameKind kind) {
    // The names stand in the order of the values 0, 1 and 2, so a new kind needs its name at the
    // matching position.
    static const char* const names[] = {"Quiz", "Puzzle", "Action"};
    return engine::EnumName(kind, names, "");
}

const std::vector<GameRecord>& GameCatalogue() {
    using K = GameKind;
    // Values fill GameRecord by position, and the first four are all strings, so a swap would
    // still compile: in the BM record "ArrowDuel" is the scene to load and "Archery Duel" the
    // title.
    static const std::vector<GameRecord> games = {
        {"50", "5050", "Shape Slicer", "✂️", K::Action, Color::RGBA8(255, 138, 76),
         Color::RGBA8(236, 72, 96)},
        {"AA", "AA", "Ring Shooter", "🎯", K::Action, Color::RGBA8(255, 94, 98),
         Color::RGBA8(196, 42, 86)},
        {"BF", "BasketFall", "Rope Basket", "🧺", K::Action, Color::RGBA8(255, 196, 84),
         Color::RGBA8(232, 120, 48)},
        {"B", "Bend", "Snake Bend", "🐍", K::Action, Color::RGBA8(118, 216, 112),
         Color::RGBA8(36, 150, 96)},
        {"BM", "ArrowDuel", "Archery Duel", "🏹", K::Action, Color::RGBA8(120, 190, 255),
         Color::RGBA8(64, 104, 226)},
        {"TC", "CupMonte", "Cup Shuffle", "🥤", K::Puzzle, Color::RGBA8(255, 150, 196),
         Color::RGBA8(210, 70, 150)},
        {"DH", "DunkFlap", "Dunk Shot", "🏀", K::Action, Color::RGBA8(255, 172, 90),
         Color::RGBA8(230, 96, 40)},
        {"DL", "LineHoop", "Line Dunk", "✏️", K::Action, Color::RGBA8(112, 224, 220),
         Color::RGBA8(32, 150, 176)},
        {"FQ", "FlagQuiz", "Flag Quiz", "🎌", K::Quiz, Color::RGBA8(255, 120, 120),
         Color::RGBA8(206, 50, 80)},
        {"FF", "FlowLines", "Flow Puzzle", "🧩", K::Puzzle, Color::RGBA8(176, 130, 255),
         Color::RGBA8(112, 64, 220)},
        {"IQ", "InstagramQuiz", "Followers Quiz", "📸", K::Quiz, Color::RGBA8(255, 136, 196),
         Color::RGBA8(156, 64, 220)},
        {"LQ", "LandmarkQuiz", "Landmark Quiz", "🗼", K::Quiz, Color::RGBA8(126, 210, 255),
         Color::RGBA8(60, 130, 220)},
        {"LO", "LogoQuiz", "Logo Quiz", "🏷️", K::Quiz, Color::RGBA8(255, 214, 102),
         Color::RGBA8(236, 150, 40)},
        {"MM", "Mars", "Platform Hopper", "🚀", K::Action, Color::RGBA8(255, 140, 110),
         Color::RGBA8(150, 50, 110)},
        {"BQ", "MovieQuiz", "Movie Quiz", "🎬", K::Quiz, Color::RGBA8(140, 150, 255),
         Color::RGBA8(70, 60, 190)},
        {"RS", "RollerPaint", "Roller Grid", "🎨", K::Puzzle, Color::RGBA8(120, 232, 180),
         Color::RGBA8(40, 170, 140)},
        {"AQ", "AgeQuiz", "Age Quiz", "🎂", K::Quiz, Color::RGBA8(255, 178, 150),
         Color::RGBA8(232, 96, 120)},
        {"ME", "MatchMemory", "Memory Match", "🃏", K::Puzzle, Color::RGBA8(134, 196, 255),
         Color::RGBA8(90, 96, 230)},
    };
    return games;
}

const GameRecord* FindGame(std::string_view code) {
    // "bm" becomes "BM" and matches; spaces are kept, so " BM" finds nothing.
    const std::string upper = UpperCode(code);
    for (const GameRecord& g : GameCatalogue())
        if (g.code == upper) return &g;
    return nullptr;
}

const GameRecord* FindGameByScene(std::string_view scene) {
    for (const GameRecord& g : GameCatalogue())
        if (g.scene == scene) return &g;
    return nullptr;
}

std::vector<std::string> PlaceholderCodes() {
    // Games built so far register their own scenes over the placeholders.
    static const char* const built[] = {"50", "BM", "MM", "RS", "ME", "IQ", "BQ", "AQ", "FF",
                                        "FQ", "LQ", "LO", "BF", "B",  "DL", "TC", "AA", "DH"};
    std::vector<std::string> codes;
    // The list above now names every code of the table, so the result is empty; a new record
    // appears here until its code is listed.
    for (const GameRecord& g : GameCatalogue())
        if (std::find(std::begin(built), std::end(built), g.code) == std::end(built))
            codes.push_back(g.code);
    return codes;
}

std::string UpperCode(std::string_view code) {
    std::string s(code);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}
