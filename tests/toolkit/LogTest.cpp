/*
 * Checks the text and level of log lines by capturing what the engine log receives. MethodLog
 * takes the class and method from its caller, so the small classes here exist for their names, and
 * renaming one changes the expected text. The other tests cover list joining, the unadorned
 * platform logs, colour conversion and the splitting of function signatures.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ToolkitTest.h"
#include "engine/core/Log.h"
#include "toolkit/Log.h"

using Orra::Ember::Log;

namespace {

class LevelGenerator {
  public:
    void Build() { Log::MethodLog(); }
};
class GameUIBridge {
  public:
    void Sync() { Log::MethodLog(); }
};
class PanelUI {
  public:
    void Open() { Log::MethodLog(); }
};
class Sound {
  public:
    void Play() { Log::MethodLog(); }
};
void FreeHelper() {
    Log::MethodLog();
}

class LogTest : public toolkit_test::EngineTest {
  protected:
    void SetUp() override {
        // 7/60 is 0.11667, and the milliseconds are cut off, not rounded, hence 116 and not 117.
        // Every expected prefix below depends on this frame count.
        engine.RunFrames(7); // 7/60 s after the start instant, a whole second: ".116"
    }
    engine::LogCapture capture;
    // Needs at least one captured line, since back() on an empty list is undefined.
    const engine::LogLine& Last() const { return capture.Lines().back(); }
};

TEST_F(LogTest, MethodLogColoursByClassName) {
    struct Case {
        std::function<void()> call;
        const char* expected;
    };
    // The class name alone picks the colour. GameUIBridge contains "UI" but has a colour other
    // than PanelUI's, and a name such as Sound falls back to white.
    const Case cases[] = {
        {[] { LevelGenerator().Build(); }, "<color=#FFEB04>.116: LevelGenerator/Build</color>"},
        {[] { GameUIBridge().Sync(); }, "<color=#00FFFF>.116: GameUIBridge/Sync</color>"},
        {[] { PanelUI().Open(); }, "<color=#00FF00>.116: PanelUI/Open</color>"},
        {[] { Sound().Play(); }, "<color=#FFFFFF>.116: Sound/Play</color>"},
    };
    for (const Case& c : cases) {
        c.call();
        // Stops the test here if nothing was logged, before Last() reads from an empty list.
        ASSERT_FALSE(capture.Lines().empty());
        EXPECT_EQ(Last().text, c.expected);
        EXPECT_EQ(Last().level, engine::LogLevel::Info);
    }
    FreeHelper();
    // A free function has no class; the enclosing namespace is all the signature offers.
    EXPECT_NE(Last().text.find("/FreeHelper</color>"), std::string::npos) << Last().text;
}

TEST_F(LogTest, EditorLogJoinsListsInTheDebugColourAsAWarning) {
    Log::EditorLog(std::vector<int>{1, 2, 3});
    EXPECT_EQ(Last().text, "<color=#9999FF>.116: 1, 2, 3</color>");
    EXPECT_EQ(Last().level, engine::LogLevel::Warning);
    Log::EditorLog(std::array<std::string, 2>{"a", "b"});
    EXPECT_EQ(Last().text, "<color=#9999FF>.116: a, b</color>");
    Log::EditorLog(std::vector<float>{});
    EXPECT_EQ(Last().text, "<color=#9999FF>.116: </color>");
    Log::EditorLog("plain text");
    EXPECT_EQ(Last().text, "<color=#9999FF>.116: plain text</color>");
    Log::EditorLog(42); // not text: logged empty
    EXPECT_EQ(Last().text, "<color=#9999FF>.116: </color>");
}

TEST_F(LogTest, PlatformLogsPassTheMessageUnchanged) {
    Log::AndroidLog(std::string("as is"));
    // No colour tag and no time stamp are added, unlike in the other logs.
    EXPECT_EQ(Last().text, "as is");
    Log::IOSLog("also");
    EXPECT_EQ(Last().text, "also");
}

TEST(LogColourTest, BytesAreTruncatedInSinglePrecision) {
    // The opening tag is 15 characters long, so cutting there leaves out the time, which this test
    // does not control.
    EXPECT_EQ(Log::Line(Log::levelGeneratorLogColor, "x").substr(0, 15), "<color=#FFEB04>");
    EXPECT_EQ(Log::Line(Log::debugLogColor, "x").substr(0, 15), "<color=#9999FF>");
    // 0.5 * 255 is 127.5 and becomes 7F, 0.999 * 255 is 254.7 and becomes FE, and 0.002 * 255 is
    // 0.51 and becomes 00; rounding would give 80, FF and 01.
    EXPECT_EQ(Log::Line({0.5f, 0.999f, 0.002f, 1}, "x").substr(0, 15), "<color=#7FFE00>");
}

TEST(LogNameTest, ClassAndMethodFromCompilerSignatures) {
    struct Case {
        const char* signature;
        const char* className;
        const char* method;
    };
    // Only the innermost class counts, without namespace or template arguments. A function without
    // a class gets the text "null", and a lambda is reported as the method that contains it.
    const Case cases[] = {
        {"void LevelGenerator::Build()", "LevelGenerator", "Build"},
        {"static void Mars::LevelGenerator::Build(int, float)", "LevelGenerator", "Build"},
        {"int main()", "null", "main"},
        {"std::vector<int> Pool<Item, 3>::Take(const std::string&) const", "Pool", "Take"},
        {"LevelGenerator::Build()::<lambda()>", "LevelGenerator", "Build"},
    };
    for (const Case& c : cases) {
        std::string cls, method;
        Log::SplitFunctionName(c.signature, cls, method);
        EXPECT_EQ(cls, c.className) << c.signature;
        EXPECT_EQ(method, c.method) << c.signature;
    }
}

} // namespace
