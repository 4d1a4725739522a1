/*
 * Taps its way through the rating panel and the feedback panel behind it, then checks the stored
 * preferences, the last opened URL and which panels are open. Each Run ends the previous engine
 * and starts one at a chosen distance from a fixed date over the same preferences file, so waits
 * of days pass without waiting. Review::Ready and Review::Request answer from the stored date,
 * wait and version together with the current AppInfo values. AppInfo outlives an engine, so every
 * Run sets it again and TearDown resets it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/standard/StandardEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuild.h"
#include "sdk/bootstrap/VexServices.h"
#include "shell/ShellBot.h"
#include "shell/ShellBuild.h"
#include "ui/RateData.h"
#include "ui/Review.h"

using engine::AppInfo;
using engine::PlayerPrefs;
using Orra::Acclaim::RatePanel;
using Orra::Acclaim::Review;
using Orra::Acclaim::ReviewPanel;
using Orra::Acclaim::Internal::RateData;
using namespace std::chrono_literals;

namespace {

constexpr auto kDay = std::chrono::hours(24);

// The rating prompt on a canvas of its own, over a store kept in a file so that a restart (a
// new engine) finds what the last run wrote. Every run starts `offset` after the first.
class RatingPrompt : public ::testing::Test {
  protected:
    // One file per test: the suite's tests may run side by side.
    const std::string path = ::testing::TempDir() + "rating_prompt_" + TestName() + ".sqlite3";
    // A parameterised test's name holds a slash, as in "Name/Stars5", which a path would read as a
    // directory; it becomes "Name_Stars5".
    static std::string TestName() {
        std::string n = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : n)
            if (c == '/') c = '_';
        return n;
    }
    // A fixed date rather than the wall clock, so that the expected date strings are the same on
    // each execution.
    const std::chrono::system_clock::time_point start =
        std::chrono::system_clock::from_time_t(1780000000);
    engine::StandardEngine built;
    // Belongs to the current engine's scene and is replaced by each Run. Keep no reference to a
    // panel or button across a Run; fetch it again through Rate() or Feedback().
    Review* review = nullptr;
    std::string version = "1.0.0"; // of the next run

    void SetUp() override {
        // A file left by an earlier execution would bring its date and version along, and the
        // first run would not be a first run.
        std::filesystem::remove(path);
        Run(0s);
    }
    void TearDown() override {
        // The engine ends before the AppInfo values it ran with are reset.
        built = {};
        AppInfo::Reset();
    }

    void Run(std::chrono::seconds offset) {
        built = {}; // the last run ends and commits its store
        engine::StandardEngineOptions eo;
        eo.render.drawEveryFrame = false;
        eo.prefsInMemory = false;
        eo.prefsPath = path;
        eo.screenWidth = 720;
        eo.screenHeight = 1280;
        eo.engine.startTime = start + offset;
        built = engine::MakeStandardEngine(eo);
        // The engine starts from the build's values; the device of these runs is set after.
        AppInfo::SetVersion(version);
        AppInfo::SetIdentifier("com.vexnext.minigames");
        AppInfo::SetProductName("Mini Games");
        VexServices services;
        services.SupportAddress = "help@minigames.example";
        services.StoreAddress = "market://details";
        services.Apply();
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas("Canvas");
        review = &ShellBuild::BuildReview(canvas.Owner());
        built.engine->RunFrames(2);
    }
    RatePanel& Rate() { return *review->ratePanel; }
    ReviewPanel& Feedback() { return *Rate().reviewPanel; }
    engine::SceneObject& In(const engine::Component& panel, const char* name) {
        engine::SceneObject* o = panel.Owner().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Sends a tap through the input system at the element's centre instead of calling its handler,
    // so the element has to be on screen and uncovered. The frames that follow let the tap take
    // effect.
    void TapOn(const engine::SceneObject& element) {
        built.input->Tap(0, ShellBot::ScreenCentre(element));
        built.engine->RunFrames(3);
    }
    void Settle() { built.engine->RunFrames(40); } // past every fade
};

TEST_F(RatingPrompt, AFirstRunRemembersItsStartAndPromptsOnceForThisVersion) {
    EXPECT_EQ(PlayerPrefs::GetString(RateData::kLastRateTimeKey), RateData::FormatDate(start));
    // The start date just stored does not hold the first prompt back; only an answer sets a wait.
    EXPECT_TRUE(Review::Ready());
    EXPECT_TRUE(Review::Request());
    Settle();
    EXPECT_TRUE(Rate().IsOpen());
    EXPECT_EQ(PlayerPrefs::GetString(RateData::kLastRateVersionKey), "1.0.0");
    // Compared in whole seconds, so the 40 frames Settle runs after the request make no difference
    // while they stay within the same second.
    EXPECT_EQ(*RateData::ParseDate(PlayerPrefs::GetString(RateData::kLastRateTimeKey)),
              std::chrono::time_point_cast<std::chrono::seconds>(engine::Time::Now()));
    TapOn(In(Rate(), "Close"));
    Settle();
    EXPECT_FALSE(Rate().IsOpen());
    // Months later, but the same version.
    Run(100 * kDay);
    // Closing without a choice stores a wait of 14 days, long over by day 100. What refuses here
    // is the stored version, still equal to the running one.
    EXPECT_FALSE(Review::Request());
}

struct RatingCase {
    int stars; // 0: closed without choosing
    int waitDays;
    bool storeOpened, feedbackOpened;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing case in place of
// the struct's raw bytes.
void PrintTo(const RatingCase& c, std::ostream* os) {
    *os << c.stars << " stars";
}

class Ratings : public RatingPrompt, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(Ratings, LeadToTheStoreOrTheFeedbackAndHoldTheNextPromptBack) {
    const RatingCase c = GetParam();
    ASSERT_TRUE(Review::Request());
    Settle();
    if (c.stars == 0) {
        TapOn(In(Rate(), "Close"));
    } else {
        auto* rateIt = In(Rate(), "RateItButton").GetComponent<engine::ui::Button>();
        EXPECT_FALSE(rateIt->interactable); // nothing chosen yet
        TapOn(In(Rate(), ("Star" + std::to_string(c.stars)).c_str()));
        EXPECT_EQ(RatePanel::_SelectedRate(), c.stars);
        EXPECT_TRUE(rateIt->interactable);
        TapOn(In(Rate(), "RateItButton"));
    }
    Settle();
    EXPECT_FALSE(Rate().IsOpen());
    EXPECT_EQ(Feedback().IsOpen(), c.feedbackOpened);
    // Comparing two bools covers both outcomes in one check: the store link must be the last URL
    // for four and five stars and must not be for the other cases.
    EXPECT_EQ(AppInfo::LastOpenedURL() == "market://details?id=com.vexnext.minigames",
              c.storeOpened)
        << AppInfo::LastOpenedURL();
    // The wait is stored in seconds: 24 days for five stars is 24 * 86400 = 2073600.
    EXPECT_EQ(PlayerPrefs::GetInt(RateData::kRateStatusKey), c.waitDays * 86400);

    // A new version lifts the once-per-version refusal, leaving the wait alone to decide. The next
    // two runs start a minute before and a minute after its end; the minute also absorbs the few
    // frames between the first run's start and the stored date.
    version = "1.1.0";
    Run(c.waitDays * kDay - 60s);
    EXPECT_FALSE(Review::Ready());
    Run(c.waitDays * kDay + 60s);
    EXPECT_TRUE(Review::Ready());
    // The wait is over, but this version has already had its prompt, so going back to it refuses
    // again.
    AppInfo::SetVersion("1.0.0");
    EXPECT_FALSE(Review::Ready());
}

// Each star adds two days to the wait, from 18 for two stars to 24 for five, and closing gives 14.
// One star, with 16 days, is checked by the feedback test below. The last argument names the cases
// Stars5 to Stars0, which have to be unique.
INSTANTIATE_TEST_SUITE_P(
    RatingPrompt, Ratings,
    ::testing::Values(RatingCase{5, 24, true, false}, RatingCase{4, 22, true, false},
                      RatingCase{3, 20, false, true}, RatingCase{2, 18, false, true},
                      RatingCase{0, 14, false, false}),
    [](const auto& info) { return "Stars" + std::to_string(info.param.stars); });

TEST_F(RatingPrompt, OfflineItNeitherPromptsNorStoresAnything) {
    const std::string firstRun = PlayerPrefs::GetString(RateData::kLastRateTimeKey);
    AppInfo::SetOffline(true);
    built.engine->RunFrames(60);
    EXPECT_FALSE(Review::Request());
    built.engine->RunFrames(30);
    EXPECT_FALSE(Rate().IsOpen());
    // A refused request must use nothing up: the date is still the first run's and no version is
    // recorded as prompted.
    EXPECT_EQ(PlayerPrefs::GetString(RateData::kLastRateTimeKey), firstRun);
    EXPECT_FALSE(PlayerPrefs::HasKey(RateData::kLastRateVersionKey));
}

TEST_F(RatingPrompt, AStoredDateThatDoesNotReadCountsAsNone) {
    PlayerPrefs::SetString(RateData::kLastRateTimeKey, "last tuesday");
    // One hour, in seconds.
    PlayerPrefs::SetInt(RateData::kRateStatusKey, 3600);
    Run(30 * kDay);
    // Replaced by the new run's start: the hour's wait counts from now.
    EXPECT_EQ(PlayerPrefs::GetString(RateData::kLastRateTimeKey),
              RateData::FormatDate(start + 30 * kDay));
    EXPECT_FALSE(Review::Ready());
    // A date that reads is kept.
    PlayerPrefs::SetString(RateData::kLastRateTimeKey, RateData::FormatDate(start));
    // Same offset as the run before, so only the stored date differs: it now lies 30 days back,
    // far beyond the hour.
    Run(30 * kDay);
    EXPECT_TRUE(Review::Ready());
}

TEST_F(RatingPrompt, FeedbackIsMailedWithWhatTheFieldHoldsWhenSendIsTapped) {
    ASSERT_TRUE(Review::Request());
    Settle();
    TapOn(In(Rate(), "Star1"));
    TapOn(In(Rate(), "RateItButton"));
    Settle();
    ASSERT_TRUE(Feedback().IsOpen());
    auto* send = In(Feedback(), "SubmitButton").GetComponent<engine::ui::Button>();
    // Stays disabled until the field holds text.
    EXPECT_FALSE(send->interactable);
    TapOn(In(Feedback(), "ReviewField"));
    built.input->TypeText("Too slow + hard");
    built.engine->RunFrames(3);
    EXPECT_TRUE(send->interactable);
    TapOn(In(Feedback(), "SubmitButton")); // the field still has the focus
    Settle();
    EXPECT_FALSE(Feedback().IsOpen());
    // rfind with position 0 returns 0 only if the URL begins with this text, which leaves the rest
    // of the body open. The typed plus must arrive as %2B and line breaks as %0A; the subject
    // starts with the product name.
    EXPECT_EQ(AppInfo::LastOpenedURL().rfind(
                  "mailto:help@minigames.example?subject=Mini%20Games%20Support%20Mail&body="
                  "Too%20slow%20%2B%20hard%0A%0A%0A",
                  0),
              0u)
        << AppInfo::LastOpenedURL();
    EXPECT_EQ(PlayerPrefs::GetInt(RateData::kRateStatusKey), 16 * 86400);
}

TEST_F(RatingPrompt, DestroyingAnOlderCopyLeavesTheLiveOne) {
    Review& first = *review;
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas("Second");
    Review& second = ShellBuild::BuildReview(canvas.Owner());
    built.engine->RunFrames(1);
    // The copy built last takes over as the instance.
    ASSERT_EQ(Review::_Instance(), &second);
    // An older copy may clear the shared instance only if it still is that instance; otherwise the
    // prompt would be lost while a live copy exists.
    first.Owner().Destroy();
    built.engine->RunFrames(2);
    EXPECT_TRUE(Review::_HasInstance());
    EXPECT_EQ(Review::_Instance(), &second);
    second.Owner().Destroy();
    built.engine->RunFrames(2);
    EXPECT_FALSE(Review::_HasInstance());
    // With no copy left, a request is refused instead of reaching for a destroyed object.
    EXPECT_FALSE(Review::Request());
}

} // namespace
