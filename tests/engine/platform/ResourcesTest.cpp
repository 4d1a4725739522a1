/*
 * Checks how Resources turns a name into a file in the assets folder and what it reports when it
 * cannot. The fixture points MINIGAMES_ASSETS at a temporary directory, and each test fills that
 * with Put before loading. The last test leaves the fixture aside, since it is about how the
 * folder itself is chosen.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/TempDir.h"

using namespace engine;
using testing_support::ScopedEnv;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    // Creates the parent folders first, so a name may contain slashes.
    void Put(const std::string& name, const std::string& text) {
        fs::path file = assets.Path() / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    TempDir assets;
    // Must stay below assets: members are initialised in order of declaration, and this one reads
    // the path of the directory.
    ScopedEnv env{"MINIGAMES_ASSETS", assets.Path().c_str()};
};

} // namespace

// Each name has several candidates, so the results show the order: "plain" beats plain.txt, and
// notes.txt beats notes.json unless the extension is spelled out.
TEST_F(ResourcesTest, FindsANameAsGivenThenWithTxtThenWithJson) {
    Put("plain", "as given");
    Put("plain.txt", "txt");
    Put("notes.txt", "from txt");
    Put("notes.json", "[1]");
    Put("data/followers.json", "{\"n\": 2}");
    EXPECT_EQ(Resources::LoadText("plain"), "as given");
    EXPECT_EQ(Resources::LoadText("notes"), "from txt");
    EXPECT_EQ(Resources::LoadText("data/followers"), "{\"n\": 2}");
    EXPECT_EQ(Resources::LoadText("notes.json"), "[1]");
}

TEST_F(ResourcesTest, LoadsJson) {
    Put("RemoteDefaults.json", R"({"initial_game_count": 3, "game_order": "A,B"})");
    auto loaded = Resources::LoadJson("RemoteDefaults");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_TRUE(loaded.error.empty());
    EXPECT_EQ((*loaded.json)["initial_game_count"], 3);
    EXPECT_EQ((*loaded.json)["game_order"], "A,B");
}

// Text failures give an empty optional, and JSON failures a false result with its error text; both
// also log a warning.
TEST_F(ResourcesTest, MissingOrBrokenResourcesAreReportedNotThrown) {
    Put("broken.json", "{\"unterminated\": ");
    Put("folder/inner.txt", "x");
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("absent"), std::nullopt);
    EXPECT_TRUE(log.Contains("resource \"absent\" not found", LogLevel::Warning));
    EXPECT_EQ(Resources::LoadText("folder"), std::nullopt) << "a directory is not a resource";

    auto missing = Resources::LoadJson("absent");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("not found"), std::string::npos);
    auto broken = Resources::LoadJson("broken");
    EXPECT_FALSE(broken);
    EXPECT_NE(broken.error.find("not valid JSON"), std::string::npos);
    EXPECT_TRUE(log.Contains("broken.json is not valid JSON", LogLevel::Warning));
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheFolderAreRefused) {
    // A real file outside the assets folder that an escaping name would reach.
    Put("inside.txt", "ok");
    // Lies beside the assets folder, not in it, so the fixture does not clean it up; the last line
    // of this test does.
    std::ofstream(assets.Path().parent_path() / "mg-outside-secret.txt") << "secret";
    const char* refused[] = {"",
                             "../mg-outside-secret",
                             "data/../../mg-outside-secret",
                             "..",
                             "/etc/hostname",
                             "data\\inside",
                             "data//inside",
                             "./inside",
                             "inside/",
                             "a/./b"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(Resources::IsSafeName(name));
        EXPECT_EQ(Resources::LoadText(name), std::nullopt);
        EXPECT_FALSE(Resources::LoadJson(name));
        EXPECT_TRUE(log.Contains("refused resource name", LogLevel::Warning));
    }
    // The length 7 takes in the NUL and the four letters after it; without it the view would end
    // at "in".
    EXPECT_FALSE(Resources::IsSafeName(std::string_view("in\0side", 7)));
    // Two dots inside a part, or one at its start, are fine; only a part that is itself "." or
    // ".." is refused.
    for (const char* name : {"inside", "data/followers", "a..b", ".hidden", "x/y/z.txt"})
        EXPECT_TRUE(Resources::IsSafeName(name)) << name;
    EXPECT_EQ(Resources::LoadText("inside"), "ok");
    fs::remove(assets.Path().parent_path() / "mg-outside-secret.txt");
}

TEST(ResourcesFolder, EnvironmentFirstThenBesideTheExecutableThenTheWorkingDirectory) {
    {
        ScopedEnv env("MINIGAMES_ASSETS", "/some/where");
        EXPECT_EQ(Resources::AssetsFolder(), "/some/where");
    }
    ScopedEnv env("MINIGAMES_ASSETS", nullptr);
    fs::path beside = fs::read_symlink("/proc/self/exe").parent_path() / "assets";
    // True only if this test created the folder, so an assets folder that was already there is
    // never removed.
    bool made = !fs::exists(beside) && fs::create_directory(beside);
    EXPECT_EQ(Resources::AssetsFolder(), beside.string());
    if (made) {
        fs::remove(beside);
        // With the variable unset and no folder beside the executable, the working directory is
        // what remains.
        EXPECT_EQ(Resources::AssetsFolder(), "./assets");
    }
}
