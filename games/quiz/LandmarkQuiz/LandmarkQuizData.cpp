/*
 * Holds the quiz's content as fixed tables: the landmarks with a picture, the names an option may
 * show, and the questions. A question's key leads to a picture through the key column of the
 * landmark table, while its options are plain texts. The two lookup tables are built on first use
 * and handed out by reference; the questions are built anew for each caller. The tables repeat the
 * same names as literals and nothing here compares them, so a renamed landmark has to be changed
 * in the landmark table and in its question alike.
 */
#include "games/quiz/LandmarkQuiz/LandmarkQuizData.h"

namespace LandmarkQuiz {

// The table is a function-local static, so it exists before any caller reads it, even one running
// during static initialisation, and the returned reference stays valid until program exit. A null
// emoji marks a landmark drawn in code: six of the ten rows.
const std::vector<Landmark>& Landmarks() {
    static const std::vector<Landmark> landmarks = {
        {"eiffel_tower", "Eiffel Tower", "tower", nullptr},
        {"statue_of_liberty", "Statue of Liberty", "statue", "🗽"},
        {"big_ben", "Big Ben", "clock tower", nullptr},
        {"tokyo_tower", "Tokyo Tower", "tower", "🗼"},
        {"pyramids_of_giza", "Pyramids of Giza", "pyramid", nullptr},
        {"mount_fuji", "Mount Fuji", "mountain", "🗻"},
        {"leaning_tower_of_pisa", "Leaning Tower of Pisa", "bell tower", nullptr},
        {"moai", "Moai of Easter Island", "ancient sculpture", "🗿"},
        {"taj_mahal", "Taj Mahal", "domed monument", nullptr},
        {"sydney_opera_house", "Sydney Opera House", "concert hall", nullptr},
    };
    return landmarks;
}

const std::vector<NamedPlace>& Places() {
    // The lambda runs once, on the first call. It reads Landmarks() first, which forces that table
    // to be built before this one.
    static const std::vector<NamedPlace> places = [] {
        std::vector<NamedPlace> all;
        // Only the pointers are copied. They point to string literals, which live as long as the
        // program, so both tables share the same text.
        for (const Landmark& l : Landmarks())
            all.push_back({l.name, l.kind});
        // Wrong options only, each listed once even if two questions use it. Tokyo Skytree and CN
        // Tower both stand beside the Eiffel Tower and Tokyo Tower, so thirty wrong options come
        // down to 28 rows, and with the ten landmarks the result has 38.
        const std::vector<NamedPlace> others = {
            {"Tokyo Skytree", "tower"},
            {"CN Tower", "tower"},
            {"Berlin TV Tower", "tower"},
            {"Space Needle", "tower"},
            {"Christ the Redeemer", "statue"},
            {"The Motherland Calls", "statue"},
            {"Statue of Unity", "statue"},
            {"Spasskaya Tower", "clock tower"},
            {"Peace Tower", "clock tower"},
            {"Zytglogge", "clock tower"},
            {"Pyramid of the Sun", "pyramid"},
            {"Chichen Itza", "pyramid"},
            {"Pyramid of Djoser", "pyramid"},
            {"Mount Kilimanjaro", "mountain"},
            {"Mount Etna", "mountain"},
            {"Mount Rainier", "mountain"},
            {"Giotto's Campanile", "bell tower"},
            {"St Mark's Campanile", "bell tower"},
            {"Torre del Mangia", "bell tower"},
            {"Olmec colossal heads", "ancient sculpture"},
            {"Great Sphinx of Giza", "ancient sculpture"},
            {"Terracotta Army", "ancient sculpture"},
            {"Humayun's Tomb", "domed monument"},
            {"Blue Mosque", "domed monument"},
            {"Sheikh Zayed Mosque", "domed monument"},
            {"Elbphilharmonie", "concert hall"},
            {"Walt Disney Concert Hall", "concert hall"},
            {"Oslo Opera House", "concert hall"},
        };
        all.insert(all.end(), others.begin(), others.end());
        return all;
    }();
    return places;
}

// The first number is the zero-based place of the right option, so reordering the options means
// changing it too. For big_ben it is 2, and options[2] is "Big Ben". The second field must be a
// key of Landmarks(), or the picture lookup falls back to the neutral one.
std::vector<LandmarkQuestion> Questions() {
    return {
        {2, "eiffel_tower", {"Tokyo Skytree", "CN Tower", "Eiffel Tower", "Berlin TV Tower"}},
        {1,
         "statue_of_liberty",
         {"Christ the Redeemer", "Statue of Liberty", "The Motherland Calls", "Statue of Unity"}},
        {2, "big_ben", {"Spasskaya Tower", "Peace Tower", "Big Ben", "Zytglogge"}},
        {0, "tokyo_tower", {"Tokyo Tower", "Tokyo Skytree", "CN Tower", "Space Needle"}},
        {0,
         "pyramids_of_giza",
         {"Pyramids of Giza", "Pyramid of the Sun", "Chichen Itza", "Pyramid of Djoser"}},
        {1, "mount_fuji", {"Mount Kilimanjaro", "Mount Fuji", "Mount Etna", "Mount Rainier"}},
        {3,
         "leaning_tower_of_pisa",
         {"Giotto's Campanile", "St Mark's Campanile", "Torre del Mangia",
          "Leaning Tower of Pisa"}},
        {0,
         "moai",
         {"Moai of Easter Island", "Olmec colossal heads", "Great Sphinx of Giza",
          "Terracotta Army"}},
        {3, "taj_mahal", {"Humayun's Tomb", "Blue Mosque", "Sheikh Zayed Mosque", "Taj Mahal"}},
        {3,
         "sydney_opera_house",
         {"Elbphilharmonie", "Walt Disney Concert Hall", "Oslo Opera House", "Sydney Opera House"}},
    };
}

} // namespace LandmarkQuiz
