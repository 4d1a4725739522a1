// The layer rule, checked on the source tree: every #include of a project header points down
// (or sideways within a layer), never up. engine < toolkit < ui < sdk < shell < games < app; a
// game sees the engine, the toolkit, games/common, its kind's kit (games/<kind>/common), its own
// folder and, of the shell, only the catalogue and the progress store; the program sees
// everything. Tests and benchmarks are free.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = fs::path(__FILE__).parent_path().parent_path().parent_path();

const std::vector<std::string> kLayers = {"engine", "toolkit", "ui", "sdk", "shell"};

// The folder a path belongs to for the rule: a layer, "games/common", "games/<kind>/<Game>",
// or "app"; empty for anything else (tests, benchmarks, files outside the project).
std::string Unit(const std::string& path) {
    auto parts = [&] {
        std::vector<std::string> out;
        for (const auto& p : fs::path(path))
            out.push_back(p.string());
        return out;
    }();
    if (parts.empty()) return {};
    const std::string& top = parts[0];
    if (top == "app") return top;
    for (const auto& layer : kLayers)
        if (top == layer) return top;
    if (top == "games" && parts.size() >= 2 && parts[1] == "common") return "games/common";
    if (top == "games" && parts.size() >= 4) return "games/" + parts[1] + "/" + parts[2];
    return {};
}

// Whether `file` may include `target` (both relative to the source root).
bool Allowed(const std::string& file, const std::string& target) {
    const std::string from = Unit(file), to = Unit(target);
    if (from.empty() || to.empty() || from == "app") return true;
    auto rank = [](const std::string& unit) {
        for (size_t i = 0; i < kLayers.size(); ++i)
            if (unit == kLayers[i]) return static_cast<int>(i);
        return -1;
    };
    if (from.rfind("games/", 0) == 0) {
        if (to == "engine" || to == "toolkit" || to == "games/common" || to == from) return true;
        // The kit shared by the games of one kind, as games/<kind>/common.
        const std::string kind = from.substr(0, from.find('/', 6));
        if (to == kind + "/common") return true;
        return target == "shell/GameManager.h" || target == "shell/PrefsManager.h";
    }
    // A layer includes itself and the layers below it; never a game or the program.
    const int a = rank(from), b = rank(to);
    return a >= 0 && b >= 0 && b <= a;
}

struct Include {
    std::string file; // relative to the root
    int line;
    std::string target;
};

// Project includes of one file, as root-relative paths (quoted names relative to the file's
// folder are resolved; angle-bracket includes of system headers are skipped).
std::vector<Include> IncludesOf(const fs::path& file) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
    const std::string rel = file.lexically_relative(kRoot).generic_string();
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch m;
        if (!std::regex_search(text, m, kInclude)) continue;
        std::string target = m[2].str();
        if (m[1] == "\"" && !Unit(target).size()) {
            fs::path local = file.parent_path() / target;
            if (fs::exists(local)) target = local.lexically_relative(kRoot).generic_string();
        }
        if (!Unit(target).empty()) out.push_back({rel, line, target});
    }
    return out;
}

struct RuleCase {
    const char* file;
    const char* target;
    bool allowed;
};

const RuleCase kRuleCases[] = {
    {"engine/render/Camera.cpp", "engine/core/Engine.h", true},
    {"engine/render/Camera.cpp", "toolkit/Tween.h", false},
    {"engine/core/Engine.cpp", "shell/GameManager.h", false},
    {"toolkit/Tween.cpp", "engine/core/Time.h", true},
    {"toolkit/Tween.cpp", "ui/Panel.h", false},
    {"ui/Panel.cpp", "toolkit/Tween.h", true},
    {"ui/Panel.cpp", "sdk/Ads.h", false},
    {"sdk/Ads.cpp", "ui/Panel.h", true},
    {"sdk/Ads.cpp", "shell/GameManager.h", false},
    {"shell/Screens.cpp", "sdk/Ads.h", true},
    {"shell/Screens.cpp", "games/action/Mars/MarsScene.h", false},
    {"shell/Screens.cpp", "app/Program.h", false},
    {"games/action/Mars/Lander.cpp", "games/action/Mars/Pad.h", true},
    {"games/action/Mars/Lander.cpp", "games/common/Hint.h", true},
    {"games/action/Mars/Lander.cpp", "shell/GameManager.h", true},
    {"games/action/Mars/Lander.cpp", "shell/PrefsManager.h", true},
    {"games/action/Mars/Lander.cpp", "shell/Screens.h", false},
    {"games/action/Mars/Lander.cpp", "games/puzzle/RollerPaint/Block.h", false},
    {"games/action/Mars/Lander.cpp", "sdk/Ads.h", false},
    {"games/action/Mars/Lander.cpp", "ui/Panel.h", false},
    {"games/common/Hint.cpp", "games/action/Mars/Pad.h", false},
    {"games/quiz/FlagQuiz/FlagQuiz.h", "games/quiz/common/PictureQuiz.h", true},
    {"games/quiz/common/QuizScene.h", "games/common/Bot.h", true},
    {"games/quiz/common/QuizScene.h", "games/quiz/FlagQuiz/FlagQuiz.h", false},
    {"games/action/Mars/Lander.cpp", "games/quiz/common/PictureQuiz.h", false},
    {"app/Program.cpp", "games/action/Mars/MarsScene.h", true},
    {"tests/shell/ShellTestEnv.h", "games/action/Mars/MarsScene.h", true},
    {"engine/render/Camera.cpp", "SDL.h", true},
};

class LayerRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LayerRule, DecidesAnInclude) {
    EXPECT_EQ(Allowed(GetParam().file, GetParam().target), GetParam().allowed)
        << GetParam().file << " including " << GetParam().target;
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerRule, ::testing::ValuesIn(kRuleCases));

TEST(LayerRule, HoldsForEveryFileOfTheTree) {
    std::set<std::string> scanned;
    std::vector<std::string> violations;
    for (const char* top : {"engine", "toolkit", "ui", "sdk", "shell", "games", "app"}) {
        if (!fs::is_directory(kRoot / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".in"))
                continue;
            scanned.insert(entry.path().lexically_relative(kRoot).generic_string());
            for (const Include& inc : IncludesOf(entry.path()))
                if (!Allowed(inc.file, inc.target))
                    violations.push_back(inc.file + ":" + std::to_string(inc.line) + ": includes " +
                                         inc.target);
        }
    }
    ASSERT_TRUE(scanned.count("engine/core/Engine.cpp")) << "source tree not found at " << kRoot;
    std::string report;
    for (const auto& v : violations)
        report += "\n  " + v;
    EXPECT_TRUE(violations.empty()) << "includes that point up a layer:" << report;
}

} // namespace
