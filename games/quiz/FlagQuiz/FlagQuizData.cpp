/*
 * Holds the quiz's fixed data: a table that links country codes to names, and the questions built
 * from those names. The two are tied by spelling alone, so an option's name must be written
 * exactly as in the table for CodeOf to find it.
 */
#include "games/quiz/FlagQuiz/FlagQuizData.h"

namespace FlagQuiz {

const std::vector<Country>& Countries() {
    static const std::vector<Country> countries = {
        {"JP", "Japan"},         {"KR", "South Korea"},  {"CN", "China"},
        {"VN", "Vietnam"},       {"BR", "Brazil"},       {"AR", "Argentina"},
        {"PT", "Portugal"},      {"MX", "Mexico"},       {"CA", "Canada"},
        {"US", "United States"}, {"AU", "Australia"},    {"GB", "United Kingdom"},
        {"DE", "Germany"},       {"AT", "Austria"},      {"CH", "Switzerland"},
        {"PL", "Poland"},        {"IN", "India"},        {"PK", "Pakistan"},
        {"BD", "Bangladesh"},    {"LK", "Sri Lanka"},    {"IE", "Ireland"},
        {"NL", "Netherlands"},   {"FR", "France"},       {"IT", "Italy"},
        {"ES", "Spain"},         {"GR", "Greece"},       {"TH", "Thailand"},
        {"MN", "Mongolia"},      {"ZA", "South Africa"}, {"KE", "Kenya"},
        {"NG", "Nigeria"},       {"EG", "Egypt"},        {"SE", "Sweden"},
        {"FI", "Finland"},       {"NO", "Norway"},       {"EE", "Estonia"},
        {"IS", "Iceland"},
    };
    return countries;
}

// Compares whole names, case included: "Japan" gives "JP", while "japan" gives an empty string.
std::string CodeOf(const std::string& name) {
    for (const Country& c : Countries())
        if (name == c.name) return c.code;
    return {};
}

// Each call returns a fresh list the caller may change. The index counts from 0 and must point at
// the name belonging to the code: JP has index 2, and option 2 after South Korea and China is
// Japan.
std::vector<Question> Questions() {
    return {
        {"JP", 2, {"South Korea", "China", "Japan", "Vietnam"}},
        {"BR", 0, {"Brazil", "Argentina", "Portugal", "Mexico"}},
        {"CA", 3, {"United States", "Australia", "United Kingdom", "Canada"}},
        {"DE", 1, {"Austria", "Germany", "Switzerland", "Poland"}},
        {"IN", 2, {"Pakistan", "Bangladesh", "India", "Sri Lanka"}},
        {"GB", 1, {"Ireland", "United Kingdom", "Iceland", "France"}},
        {"IT", 3, {"Spain", "Portugal", "Greece", "Italy"}},
        {"KR", 0, {"South Korea", "Japan", "Thailand", "Mongolia"}},
        {"ZA", 2, {"Kenya", "Nigeria", "South Africa", "Egypt"}},
        {"SE", 1, {"Finland", "Sweden", "Norway", "Estonia"}},
    };
}

} // namespace FlagQuiz
