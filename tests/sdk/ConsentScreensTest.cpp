// The consent screens: the way through them for each answer, the access form's checks, the
// support banner, the texts and the bot, all driven by taps on the virtual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "SdkTestEnv.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "sdk/bootstrap/VexBehaviour.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/consent/VexGDPR.h"
#include "sdk/consent/VexGDPRUtils.h"
#include "sdk/consent/screens/GDPRBot.h"
#include "sdk/consent/screens/UIAccessModify.h"
#include "sdk/consent/screens/UIBriskGDPR.h"

namespace {

using engine::PlayerPrefs;
using engine::SceneObject;
namespace eui = engine::ui;

// The two answers given at once; the comparison lets whole lists of them be checked in one
// expectation.
struct Choice {
    bool ads, analytics;
    bool operator==(const Choice&) const = default;
};

// Builds an engine for each test and records every choice the screens hand to VexGDPR. Tests raise
// a screen, wait with Opened until it has faded in, tap its elements through the input system, and
// then compare given, the stored consent and the names from OpenScreens.
class ConsentScreens : public ::testing::Test {
  protected:
    // Shares its name with the namespace. That works because a name before :: is looked up among
    // namespaces and types only.
    std::unique_ptr<engine::Engine> engine;
    // Belongs to the current engine and is replaced together with it in Make.
    engine::RenderSystem* render = nullptr;
    std::vector<Choice> given;

    // Builds the engine at the given screen size. SetUp calls it once; tests that need a clean
    // state or another size call it again, which replaces the engine but leaves given untouched.
    void Make(int width = 720, int height = 1280) {
        UseSourceAssets();
        engine::StandardEngineOptions eo;
        // Most tests look only at state and input, so nothing is drawn unless DrawFrame is called.
        eo.render.drawEveryFrame = false;
        eo.screenWidth = width;
        eo.screenHeight = height;
        engine::StandardEngine built = engine::MakeStandardEngine(std::move(eo));
        // The new engine is complete before this assignment destroys the one it replaces.
        engine = std::move(built.engine);
        render = built.render;
        VexLog::SetLogLevel(VexLogLevel::Debug, true);
        const auto record = [this](const GDPRConsent& c) {
            given.push_back({c.ExplicitConsentGivenForAds, c.ExplicitConsentGivenForAnalytics});
        };
        // The same recorder takes both callbacks, so given lists first choices and later changes
        // alike, in order.
        VexGDPR::SetCallbacks(record, record);
    }
    void SetUp() override { Make(); }

    // Creates the screens' host and steps once, so it has woken before a test uses it.
    UIBriskGDPR& Host(bool bots = false) {
        UIBriskGDPR& host = UIBriskGDPR::Create(bots);
        engine->Step();
        return host;
    }
    // Runs until the screen has faded in (false if it never does).
    bool Opened(const engine::ObjectRef<GDPRScreen>& screen) {
        for (int i = 0; i < 120; ++i) {
            if (screen.Get() && screen->HasCompletedOpening()) return true;
            engine->Step();
        }
        return false;
    }
    // Taps the middle of the element on the screen instead of calling its handler, so layout, hit
    // testing and anything covering the element take part. The three frames let the tap be handled
    // before the caller checks its effect.
    void Tap(const SceneObject& element) {
        engine::InputSystem::Current()->Tap(0, GDPRBot::ScreenCentre(element));
        engine->RunFrames(3);
    }
    void Tap(const eui::Toggle* t) { Tap(t->Owner()); }
    // The button of a screen by its text member (its object's name).
    static SceneObject& ButtonOf(GDPRScreen& screen, const std::string& member) {
        SceneObject* card = screen.Owner().Find("Content")->Find("Card");
        SceneObject* b = card->Find(member);
        EXPECT_NE(b, nullptr) << member;
        return *b;
    }
    // Names of the scene objects of all open screens, in the order of the list below and not of
    // opening. Screens that do not exist are skipped.
    static std::vector<std::string> OpenScreens(UIBriskGDPR& h) {
        std::vector<std::string> open;
        for (auto* s :
             {&h.initialScreen, &h.warningScreen, &h.lastScreen, &h.settingsOffScreen,
              &h.settingsOnScreen, &h.deleteScreen, &h.accessModifyScreen, &h.supportBanner})
            if (s->Get() && s->Get()->IsOpen()) open.push_back(s->Get()->Owner().Name());
        return open;
    }
};

TEST_F(ConsentScreens, TheFlowRaisesTheInitialScreenWithNothingTicked) {
    UIBriskGDPR& h = Host();
    // Creating the host must not show anything by itself; the event does that.
    EXPECT_TRUE(OpenScreens(h).empty());
    VexGDPR::InitialScreenWanted().Invoke();
    ASSERT_TRUE(Opened(h.initialScreen));
    EXPECT_FALSE(h.privacyToggle->IsOn());
    EXPECT_FALSE(h.adsToggle->IsOn());
    EXPECT_FALSE(h.ageToggle->IsOn());
    EXPECT_EQ(OpenScreens(h), std::vector<std::string>{"InitialScreen"});
}

// Walks the screens by taps for four combinations of ticks. Accepting with ads ticked finishes at
// once. Otherwise the warning follows, and the last screen too if ads stay off there. With only
// the age ticked, the path is initial, warning, last, and the result is ads false, analytics true,
// plus the support banner.
TEST_F(ConsentScreens, EachWayThroughTheScreensGivesItsChoice) {
    struct Case {
        const char* name;
        bool adsOnInitial, ageOnInitial;
        bool adsOnWarning; // only when the warning shows
        std::optional<Choice> expected;
        std::vector<std::string> openAfter;
    };
    // With ads ticked the result includes analytics even though the age is left unticked in the
    // first row. The banner follows exactly the two rows in which ads are refused.
    const Case cases[] = {
        {"ads ticked", true, false, false, Choice{true, true}, {}},
        {"ads ticked late", false, true, true, Choice{true, true}, {}},
        {"no ads, age", false, true, false, Choice{false, true}, {"SupportBanner"}},
        {"nothing", false, false, false, Choice{false, false}, {"SupportBanner"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each row, so open screens and toggles of the previous row cannot
        // carry over.
        Make();
        // The list belongs to the fixture and outlives the engine, so it has to be emptied by
        // hand.
        given.clear();
        UIBriskGDPR& h = Host();
        engine::LogCapture log;
        h.ShowInitialScreen();
        ASSERT_TRUE(Opened(h.initialScreen));
        // Ticked in every row; what varies is only ads and age.
        Tap(h.privacyToggle.Get());
        if (c.adsOnInitial) Tap(h.adsToggle.Get());
        if (c.ageOnInitial) Tap(h.ageToggle.Get());
        // The label's name is also the button object's name, so the tap target is found among the
        // children of the accept button's parent.
        Tap(*h.initialAccept->Owner().Parent()->Find("initialTextAcceptButton"));
        if (!c.adsOnInitial) {
            bool logged = false;
            for (const auto& l : log.Lines())
                logged |= l.text.find("Activating warning screen") != std::string::npos;
            EXPECT_TRUE(logged);
            ASSERT_TRUE(Opened(h.warningScreen));
            // The warning screen carries the tick for the age along as the analytics answer to be
            // given later.
            EXPECT_EQ(h.PendingAnalytics(), c.ageOnInitial);
            // Nothing is given while a question is still open; the choice goes out once, at the
            // end of the path.
            EXPECT_TRUE(given.empty());
            if (c.adsOnWarning) Tap(h.warningAdsToggle.Get());
            Tap(ButtonOf(*h.warningScreen, "warningAcceptButton"));
            if (!c.adsOnWarning) {
                ASSERT_TRUE(Opened(h.lastScreen));
                EXPECT_TRUE(given.empty());
                Tap(ButtonOf(*h.lastScreen, "warningResultAcceptButton"));
            }
        }
        // Time for closing screens to fade out and for the banner to appear before OpenScreens is
        // read.
        engine->RunFrames(30);
        ASSERT_EQ(given.size(), 1u);
        EXPECT_EQ(given[0], *c.expected);
        EXPECT_EQ(VexGDPRUtils::HasAdsConsent(), c.expected->ads);
        EXPECT_EQ(OpenScreens(h), c.openAfter);
    }
}

TEST_F(ConsentScreens, CancelOnTheWarningAndLastScreensOpensTheSettings) {
    UIBriskGDPR& h = Host();
    // Raised directly with ads off and analytics on, which skips the initial screen.
    h.ActivateWarningScreen(false, true);
    ASSERT_TRUE(Opened(h.warningScreen));
    Tap(ButtonOf(*h.warningScreen, "warningConfirm"));
    ASSERT_TRUE(Opened(h.settingsOffScreen));
    // No ads consent is stored, so the variant with ads off opens, and the warning has closed
    // behind it.
    EXPECT_EQ(OpenScreens(h), std::vector<std::string>{"SettingsOffScreen"});
    h.ActivateLastScreen(false, true);
    ASSERT_TRUE(Opened(h.lastScreen));
    Tap(ButtonOf(*h.lastScreen, "warningResultConfirm"));
    ASSERT_TRUE(Opened(h.settingsOffScreen));
    // Turning back is not an answer: neither of the two ways may record a choice.
    EXPECT_TRUE(given.empty());
}

// The stored ads consent picks one of two settings screens, and the toggles start from the stored
// values.
TEST_F(ConsentScreens, TheSettingsVariantFollowsTheStoredAdsConsentAndSaves) {
    UIBriskGDPR& h = Host();
    VexGDPRUtils::SetAdsConsent(true);
    VexGDPRUtils::SetAnalyticsConsent(false);
    // The first pair of parentheses fetches the opener, the second calls it, as the game's
    // settings button would.
    VexBehaviour::GDPRSettingsOpener()();
    ASSERT_TRUE(Opened(h.settingsOnScreen));
    EXPECT_FALSE(h.settingsOffScreen->IsOpen());
    EXPECT_TRUE(h.settingsOnAds->IsOn());
    EXPECT_FALSE(h.settingsOnAnalytics->IsOn());
    Tap(h.settingsOnAnalytics.Get());
    Tap(ButtonOf(*h.settingsOnScreen, "privacyButtonFirstPhase"));
    // Analytics was stored as false and tapped on, so saving gives true for both.
    ASSERT_EQ(given, (std::vector<Choice>{{true, true}}));

    // Ads switched off on saving: the warning comes first.
    VexGDPRUtils::SetAdsConsent(false);
    h.ActivateSettingsPanel();
    ASSERT_TRUE(Opened(h.settingsOffScreen));
    EXPECT_FALSE(h.settingsOffAds->IsOn());
    Tap(ButtonOf(*h.settingsOffScreen, "privacyButtonFirstPhase"));
    ASSERT_TRUE(Opened(h.warningScreen));
    // Saving with ads off has given nothing yet; the count is still the one from the first save.
    EXPECT_EQ(given.size(), 1u);
}

TEST_F(ConsentScreens, TheSettingsLinksOpenTheirScreensAndWebPage) {
    UIBriskGDPR& h = Host();
    h.ActivateSettingsPanel();
    ASSERT_TRUE(Opened(h.settingsOffScreen));
    Tap(ButtonOf(*h.settingsOffScreen, "privacyDescButton"));
    // Opening the web page leaves the settings open, so the next tap still finds its button there.
    EXPECT_EQ(engine::AppInfo::LastOpenedURL(), GDPRTexts::BuiltIn("privacyLinkToPartners"));
    Tap(ButtonOf(*h.settingsOffScreen, "deleteMyData"));
    ASSERT_TRUE(Opened(h.deleteScreen));
    Tap(ButtonOf(*h.deleteScreen, "amBackBtn"));
    // Back from the deletion screen leads to the settings again and not out of the screens.
    ASSERT_TRUE(Opened(h.settingsOffScreen));
    Tap(ButtonOf(*h.settingsOffScreen, "accessModifyData"));
    ASSERT_TRUE(Opened(h.accessModifyScreen));
}

TEST_F(ConsentScreens, OnlyWebLinksAreOpened) {
    const char* before = "https://minigames.example/before";
    // Opens a known link first, so that an unchanged last URL proves the refused ones never
    // reached the platform.
    ASSERT_TRUE(UIBriskGDPR::OpenLink(before));
    for (const char* url :
         {"javascript:alert(1)", "file:///etc/passwd", "market://details?id=x", "", "httpx://a"}) {
        EXPECT_FALSE(UIBriskGDPR::OpenLink(url)) << url;
        EXPECT_EQ(engine::AppInfo::LastOpenedURL(), before);
    }
    // Plain http is accepted as well as https.
    EXPECT_TRUE(UIBriskGDPR::OpenLink("http://minigames.example/a"));
}

TEST_F(ConsentScreens, TheSupportBannersButtons) {
    UIBriskGDPR& h = Host();
    VexGDPR::SupportBannerWanted().Invoke();
    ASSERT_TRUE(Opened(h.supportBanner));
    Tap(ButtonOf(*h.supportBanner, "Close"));
    engine->RunFrames(30);
    // Closing the banner opens nothing in its place.
    EXPECT_TRUE(OpenScreens(h).empty());

    h.ShowSupportBanner();
    ASSERT_TRUE(Opened(h.supportBanner));
    // The banner's other button leads to the settings and takes the banner away.
    Tap(ButtonOf(*h.supportBanner, "privacyTitle"));
    ASSERT_TRUE(Opened(h.settingsOffScreen));
    EXPECT_EQ(OpenScreens(h), std::vector<std::string>{"SettingsOffScreen"});
}

TEST_F(ConsentScreens, AccessRequestChecks) {
    const std::string id = "5b1f7a2e-3c4d-4e5f-8a9b-0c1d2e3f4a5b";
    const std::string name = "Ann", mail = "ann@example.com", msg = "Show me my data";
    struct Case {
        std::string idfa, name, email, message;
        // Empty when the form passes, otherwise the text shown to the player.
        std::optional<std::string> refusal;
    };
    // Each refused row breaks a single rule, so the expected text does not depend on the order of
    // the checks. Names of 100 characters pass and of 101 fail; one character is too short for
    // name, email and message alike, and a message of 501 is too long.
    const Case cases[] = {
        {id, name, mail, msg, std::nullopt},
        {"", name, mail, msg, "Invalid IDFA"},
        {VexGDPR::kZeroIdfa, name, mail, msg, "Invalid IDFA"},
        {id, "A", mail, msg, "Name too short/long"},
        {id, std::string(101, 'a'), mail, msg, "Name too short/long"},
        {id, std::string(100, 'a'), mail, msg, std::nullopt},
        // One character of two bytes is still too short.
        {id, "\xc3\xa9", mail, msg, "Name too short/long"},
        {id, name, "a", msg, "Email too short/long"},
        {id, name, std::string(101, 'm'), msg, "Email too short/long"},
        {id, name, mail, "x", "Message too short/long"},
        {id, name, mail, std::string(501, 'x'), "Message too short/long"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIAccessModify::Check(c.idfa, c.name, c.email, c.message), c.refusal)
            << c.name.size() << " " << c.email << " " << c.message.size();
    // Characters, not bytes: 60 characters of two bytes each pass the 100-character limit.
    std::string accented;
    // Makes 120 bytes, which a limit counted in bytes would refuse.
    for (int i = 0; i < 60; ++i)
        accented += "\xc3\xa9";
    EXPECT_EQ(UIAccessModify::Check(id, accented, mail, msg), std::nullopt);
}

TEST_F(ConsentScreens, TheAccessFormSendsOnlyWhatPassesItsChecks) {
    // The advertising identifier comes with the start-up flow.
    VexGDPR::Init();
    VexBehaviour::OnConnectedToInternet().Invoke();
    engine->RunFrames(5);
    ASSERT_FALSE(VexGDPR::GetIdfa().empty());

    struct Sent {
        std::string idfa, email, name, message;
    };
    std::vector<Sent> sent;
    // Stands in for the network: it keeps what the form passes on and reports success at once. The
    // email comes before the name, and as both are strings a swap would compile; the values
    // checked below would reveal it.
    UIAccessModify::AccessRequestSender() = [&](const std::string& idfa, const std::string& email,
                                                const std::string& name, const std::string& message,
                                                std::function<void()> ok,
                                                std::function<void(const std::string&)>) {
        sent.push_back({idfa, email, name, message});
        ok();
    };
    UIBriskGDPR& h = Host();
    h.ActivateAccessModifyScreen();
    ASSERT_TRUE(Opened(h.accessModifyScreen));
    UIAccessModify& form = *h.accessModify;
    // One character, so the first save has to stop at the name check while the other fields are
    // fine.
    form.nameField->SetText("A");
    form.emailField->SetText("ann@example.com");
    form.messageField->SetText("Please show my data");
    engine::LogCapture log;
    Tap(ButtonOf(*h.accessModifyScreen, "amSaveBtn"));
    EXPECT_TRUE(sent.empty());
    bool logged = false;
    for (const auto& l : log.Lines())
        logged |= l.text.find("UIAccessModify: Name too short/long") != std::string::npos;
    EXPECT_TRUE(logged);
    // The reason goes both to the log and to the form, where the player reads it.
    EXPECT_EQ(form.status->text, "Name too short/long");

    form.nameField->SetText("Ann");
    // The refused form stays open with its contents, so only the name needs correcting.
    Tap(ButtonOf(*h.accessModifyScreen, "amSaveBtn"));
    ASSERT_EQ(sent.size(), 1u);
    // The form has no field for the identifier; it is taken from VexGDPR at sending.
    EXPECT_EQ(sent[0].idfa, VexGDPR::GetIdfa());
    EXPECT_EQ(sent[0].name, "Ann");
    EXPECT_EQ(sent[0].email, "ann@example.com");
    EXPECT_EQ(sent[0].message, "Please show my data");
}

TEST_F(ConsentScreens, TextsComeFromTheStoredRecordWithBuiltInFallbacks) {
    // Stored before the host is created, so the screens find it when they read their texts. It
    // covers three cases: a filled text is used, an empty one counts as missing, and an absent one
    // falls back as well.
    PlayerPrefs::SetString(VexGDPRUtils::kGdprTextKey,
                           R"({"lang":"de","initialTextTitle":"Deine Privatsphäre",)"
                           R"("initialTextAcceptButton":"","warningDesc":"Bist du sicher?"})");
    UIBriskGDPR& h = Host();
    h.ShowInitialScreen();
    ASSERT_TRUE(Opened(h.initialScreen));
    const auto textOf = [](SceneObject& o) { return o.GetComponent<eui::Text>()->text; };
    SceneObject& card = *h.initialScreen->Owner().Find("Content")->Find("Card");
    EXPECT_EQ(textOf(*card.Find("Title")), "Deine Privatsphäre");
    EXPECT_EQ(textOf(*card.Find("initialTextAcceptButton")->Find("Label")),
              GDPRTexts::BuiltIn("initialTextAcceptButton"));
    EXPECT_EQ(textOf(*card.Find("initialTextDesc")), GDPRTexts::BuiltIn("initialTextDesc"));
    EXPECT_EQ(h.texts.Get("warningDesc"), "Bist du sicher?");

    // A record that is not JSON leaves every built-in text.
    PlayerPrefs::SetString(VexGDPRUtils::kGdprTextKey, "<html>oops</html>");
    // Loads anew, since the host's own texts were read from the earlier record.
    EXPECT_EQ(GDPRTexts::Load().Get("initialTextTitle"), GDPRTexts::BuiltIn("initialTextTitle"));
    for (const char* member : {"initialTextTitle", "warningTitle", "privacyTitle", "amTitle",
                               "deleteDesc", "bannerDesc", "warningResultTitle"})
        EXPECT_FALSE(GDPRTexts::BuiltIn(member).empty()) << member;
}

TEST_F(ConsentScreens, ASecondHostWarnsAndDestroysItself) {
    UIBriskGDPR& first = Host();
    engine::LogCapture log;
    // The returned reference is not kept, as this host is about to destroy itself.
    UIBriskGDPR::Create();
    engine->RunFrames(2);
    EXPECT_EQ(UIBriskGDPR::Instance(), &first);
    bool warned = false;
    for (const auto& l : log.Lines())
        warned |= l.text.find("UIBriskGDPR is already initialized!") != std::string::npos;
    EXPECT_TRUE(warned);
    // The first one still answers the flow.
    VexGDPR::InitialScreenWanted().Invoke();
    // The second host must not have taken over or removed the first one's subscription when it
    // went.
    EXPECT_TRUE(Opened(first.initialScreen));
}

TEST_F(ConsentScreens, TheBotAcceptsThroughTaps) {
    UIBriskGDPR& h = Host(true);
    // The bot has to wait while no screen is open.
    engine->RunFrames(60);
    EXPECT_TRUE(given.empty()); // nothing to accept yet
    VexGDPR::InitialScreenWanted().Invoke();
    // Stops at the first choice; the limit ends the loop if the bot gets stuck.
    for (int i = 0; i < 600 && given.empty(); ++i)
        engine->Step();
    // The bot ticks ads on the initial screen or the warning, for refusing them would give false
    // here.
    ASSERT_EQ(given, (std::vector<Choice>{{true, true}}));
    EXPECT_TRUE(h.privacyToggle->IsOn());
    EXPECT_TRUE(h.ageToggle->IsOn());
}

// The screens drawn at the three screen shapes; set CONSENT_SHOT_DIR to keep them as PNG files.
TEST_F(ConsentScreens, TheScreensDrawAtEachScreenShape) {
    struct Shape {
        int w, h;
    };
    for (const Shape s : {Shape{720, 1280}, Shape{1536, 2048}, Shape{1080, 2340}}) {
        Make(s.w, s.h);
        UIBriskGDPR& h = Host();
        // Waits for the screen, draws it, samples one pixel and optionally saves the picture. An
        // ASSERT in here leaves only the lambda, so the screens after it are still tried.
        const auto shot = [&](const engine::ObjectRef<GDPRScreen>& screen, const char* name) {
            ASSERT_TRUE(Opened(screen));
            // Needed because Make turns off drawing on every frame.
            render->DrawFrame();
            const auto img = render->Backend().ReadPixels();
            ASSERT_TRUE(img.has_value());
            // The card's white margin, left of its content at mid-height.
            const engine::Color32 c = img->At(int(s.w * 0.07f), s.h / 2);
            if (std::string(name) != "banner") {
                // White sums to 765, so 600 leaves room for shading but not for a dark background.
                EXPECT_GT(c.r + c.g + c.b, 600) << name;
            }
            if (const char* dir = std::getenv("CONSENT_SHOT_DIR"))
                render->SaveFrame(std::string(dir) + "/" + name + "_" + std::to_string(s.w) + "x" +
                                  std::to_string(s.h) + ".png");
        };
        h.ShowInitialScreen();
        shot(h.initialScreen, "initial");
        // Without the directory only the initial screen is checked at each size; the rest of the
        // tour is run when pictures are wanted.
        if (!std::getenv("CONSENT_SHOT_DIR")) continue;
        h.ActivateWarningScreen(false, true);
        shot(h.warningScreen, "warning");
        h.ActivateLastScreen(false, true);
        shot(h.lastScreen, "last");
        h.ActivateSettingsPanel();
        shot(h.settingsOffScreen, "settings_off");
        // Stored before the panel is raised again, because that value decides which settings
        // screen opens.
        VexGDPRUtils::SetAdsConsent(true);
        h.ActivateSettingsPanel();
        shot(h.settingsOnScreen, "settings_on");
        h.ActivateDeleteScreen();
        shot(h.deleteScreen, "delete");
        h.ActivateAccessModifyScreen();
        shot(h.accessModifyScreen, "access");
        // Clears the access form away so that the banner is pictured alone.
        h.CloseAllScreens();
        h.ShowSupportBanner();
        shot(h.supportBanner, "banner");
    }
}

} // namespace
