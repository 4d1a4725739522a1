// The persistent shell objects and their screens: the menu overlay and the fail overlay here,
// the unlock panel, settings and popup in their own files.
#include <iterator>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/UIBuild.h"
#include "shell/BackButtonController.h"
#include "shell/GameManager.h"
#include "shell/MenuPanel.h"
#include "shell/SafeArea.h"
#include "shell/SettingsPanel.h"
#include "shell/ShellBot.h"
#include "shell/ShellBuild.h"
#include "shell/ShellEffects.h"
#include "shell/ShellLook.h"
#include "shell/SunAnimation.h"
#include "shell/UIManager.h"
#include "shell/UnlockPanel.h"
#include "ui/CustomButton.h"
#include "ui/RatePanel.h"
#include "ui/Review.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using Orra::Lattice::Internal::UIPanelData;
using Orra::Lattice::UIElements::ScaleButton;
namespace eui = engine::ui;
using namespace ShellBuild;

namespace {

// Two overloads let BuildLater reach the scene object in the same way, whether a builder returns
// the object itself, as the fail overlay does, or a component on it, as the panels do.
SceneObject& ScreenRoot(SceneObject& obj) {
    return obj;
}
SceneObject& ScreenRoot(engine::Component& screen) {
    return screen.Owner();
}

constexpr int kShellCanvasOrder = 100; // over the games' canvases
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kBarY = -78; // centre of the top row, from the top of the safe area

void AddTextShadow(eui::Text& text, float alpha = 0.35f) {
    auto& s = text.Owner().AddComponent<eui::Shadow>();
    s.effectColor = {0.02f, 0.0f, 0.1f, alpha};
    s.effectDistance = {0, -3};
}

// A round dark button with an icon.
ScaleButton& RoundButton(const std::string& name, SceneObject& parent, char32_t icon, Vec2 anchor,
                         Vec2 pos) {
    // A radius of 39 is half the 78-unit side, which makes the face a circle. The face takes the
    // pointer for the ScaleButton added to the same object.
    eui::Image& face = Rounded(name, &parent, 39, ShellLook::Hud(), anchor, pos, {78, 78});
    face.raycastTarget = true;
    Icon("Icon", &face.Owner(), icon, 38, Color::White(), kCentre, {0, 0});
    return face.Owner().AddComponent<ScaleButton>();
}

// Later siblings draw in front, so the 25-unit inner disc fully covers the 24-unit gold disc and
// its check mark. Hiding the inner disc is enough to make a node look done, and the menu is handed
// the ring and the inner disc for that.
void BuildStripNode(MenuPanel& menu, int i, SceneObject& strip) {
    eui::Image& ring = Picture("Node" + std::to_string(i), &strip, engine::Pictures::Ring(64, 7),
                               Color{1, 1, 1, 0.9f}, kCentre, {0, 0}, {30, 30});
    eui::Image& done = Picture("Done", &ring.Owner(), engine::Pictures::Circle(64),
                               ShellLook::Gold(), kCentre, {0, 0}, {24, 24});
    Icon("Check", &done.Owner(), 0xf00c, 13, ShellLook::Ink(), kCentre, {0, 0});
    eui::Image& inner = Picture("Inner", &ring.Owner(), engine::Pictures::Circle(64),
                                Color::RGBA8(44, 38, 92), kCentre, {0, 0}, {25, 25});
    Picture("Dot", &inner.Owner(), engine::Pictures::Circle(32), Color{1, 1, 1, 0.45f}, kCentre,
            {0, 0}, {8, 8});
    menu.checkpointNodes[i] = &ring.Owner();
    menu.checkpointNodeInners[i] = &inner.Owner();
}

// The skip button: a gold pill on a darker edge, its label, and a badge saying it plays a video.
ScaleButton& BuildSkipButton(SceneObject& bar) {
    // The transparent image is the touch area and the parent of everything visible, so pill, label
    // and badge belong to one button object. Its centre lies 88 units from the right edge and half
    // its width is 68, which leaves a gap of 20.
    eui::Image& hit = eui::CreateImage("SkipButton", &bar, Color::Clear());
    At(hit.Owner(), {1, 1}, {-88, kBarY}, {136, 80});
    SceneObject& b = hit.Owner();
    // Added before the face and 6 units lower, so a dark strip shows along the bottom of the pill.
    Rounded("Edge", &b, 36, ShellLook::GoldDark(), kCentre, {0, -6}, {136, 72});
    Picture("Face", &b,
            ShellLook::RoundedGradient(136, 72, 36, Color::RGBA8(255, 222, 92), ShellLook::Gold()),
            Color::White(), kCentre, {0, 0}, {136, 72});
    Label("Label", &b, "SKIP", 30, Color::RGBA8(96, 52, 0), true, kCentre, {-12, 0}, {90, 50});
    Icon("Arrow", &b, 0xf051, 22, Color::RGBA8(96, 52, 0), kCentre, {42, 0});
    eui::Image& badge = Picture("Badge", &b, engine::Pictures::Circle(72), ShellLook::Pink(),
                                kCentre, {-62, 30}, {38, 38});
    Icon("Video", &badge.Owner(), 0xf03d, 16, Color::White(), kCentre, {0, 0});
    return b.AddComponent<ScaleButton>();
}

} // namespace

namespace ShellBuild {

MenuPanel& BuildMenu(SceneObject& parent) {
    auto& data = PanelRoot("MenuPanel", parent);
    SceneObject& root = data.Owner();
    MenuPanel& menu = root.AddComponent<MenuPanel>();

    SceneObject& bar = eui::CreateElement("Bar", &root);
    eui::RectTransform::Of(bar).Stretch();

    // The centre is 76 units below the top and half the height is 58, so the card's upper edge
    // sits 18 units down.
    eui::Image& card =
        Rounded("LevelCard", &bar, 34, ShellLook::Hud(), kTop, {0, kBarY + 2}, {288, 116});
    menu.levelCard = &eui::RectTransform::Of(card.Owner());
    eui::Text& level = Label("Level", &card.Owner(), "Level 1", 40, Color::White(), true, kTop,
                             {0, -36}, {280, 56});
    AddTextShadow(level);
    menu.levelLabel = &level;

    SceneObject& strip = eui::CreateElement("Strip", &card.Owner());
    At(strip, {0.5f, 0}, {0, 34}, {10, 40});
    eui::Image& track =
        Rounded("Track", &strip, 3, Color{1, 1, 1, 0.28f}, kCentre, {0, 0}, {200, 6});
    menu.stripTrack = &eui::RectTransform::Of(track.Owner());
    // The nodes and the goal are all created at the strip's centre. LayOutStrip is called after
    // them, when the menu already holds the track, the nodes and the goal.
    for (int i = 0; i < MenuPanel::kNodeCount; ++i)
        BuildStripNode(menu, i, strip);
    eui::Image& goal = Emoji("Goal", &strip, "🎁", 44, kCentre, {0, 0});
    menu.stripGoal = &eui::RectTransform::Of(goal.Owner());
    menu.LayOutStrip(4);

    ScaleButton& settings = RoundButton("SettingsButton", bar, 0xf013, {0, 1}, {60, kBarY});
    // The manager and the panel are looked up at each press, so the button keeps no pointer to a
    // screen that may not be there. If either is missing, the press does nothing.
    settings.onClick.AddListener([] {
        if (UIManager* ui = UIManager::Instance())
            if (SettingsPanel* s = ui->settingsPanel.Get()) s->Open();
    });

    ScaleButton& skip = BuildSkipButton(bar);
    menu.skipButton = &skip.Owner();
    // The listener outlives this function and may outlive the menu, so it holds an ObjectRef and
    // checks it before the call.
    skip.onClick.AddListener([ref = engine::ObjectRef<MenuPanel>(&menu)] {
        if (MenuPanel* m = ref.Get()) m->OnSkipLevelButtonClick();
    });

    // The bar is handed over once its contents are complete, and the closed look comes after the
    // capture, so the menu leaves this function looking closed.
    data.Capture(bar);
    data.ApplyClosedLook();
    return menu;
}

SceneObject& BuildFailOverlay(SceneObject& parent) {
    // Shown over the game while it restarts its level; it takes no input.
    eui::Image& dim = eui::CreateImage("Fail", &parent, Color{0.16f, 0.0f, 0.06f, 0.5f});
    eui::RectTransform::Of(dim.Owner()).Stretch();
    dim.raycastTarget = false;
    SceneObject& fail = dim.Owner();

    SceneObject& popup = eui::CreateElement("Card", &fail);
    At(popup, kCentre, {0, 40}, {540, 360});
    popup.AddComponent<PopInOnEnable>();
    ShadowFor(&popup, kCentre, {0, 0}, {540, 360}, 44);
    Rounded("Body", &popup, 44, Color::White(), kCentre, {0, 0}, {540, 360});
    // The card is 360 units high, so y = 180 puts the badge's centre on the card's upper edge,
    // with half of the badge above it.
    eui::Image& badge = Picture("Badge", &popup, engine::Pictures::Circle(256), ShellLook::Red(),
                                kCentre, {0, 180}, {150, 150});
    Picture("Ring", &badge.Owner(), engine::Pictures::Ring(256, 18), Color::White(), kCentre,
            {0, 0}, {150, 150});
    eui::Image& redo = Icon("Retry", &badge.Owner(), 0xf021, 62, Color::White(), kCentre, {0, 0});
    redo.Owner().AddComponent<Spin>().degreesPerSecond = -200;
    Label("Title", &popup, "Level Failed", 54, ShellLook::Ink(), true, kCentre, {0, 20}, {500, 70});
    Label("Hint", &popup, "Get ready, try again!", 32, ShellLook::Muted(), false, kCentre, {0, -56},
          {500, 50});
    // The dimming image is the card's parent, outside this search, so its flag is cleared
    // separately above. The loop has to follow the last image added to the card, or a later one
    // would keep its own setting.
    for (auto* img : popup.GetComponentsInChildren<eui::Image>())
        img->raycastTarget = false;
    // Left inactive, so building the overlay does not yet show it.
    fail.SetActive(false);
    return fail;
}

} // namespace ShellBuild

namespace {

// Canvas order of the screens, back to front; a screen built late takes its place in it.
constexpr const char* kScreenOrder[] = {"SafeArea",  "Fail",   "UnlockPanel", "SettingsPanel",
                                        "UITestAds", "Review", "Popup"};

// Finds a screen's place by its object name: "Fail" gives 1, "Popup" gives 6 and a name outside
// the table gives 7. Renaming a screen's root object therefore needs the same change in the table,
// or the screen moves to the front.
int ScreenRank(const std::string& name) {
    for (int i = 0; i < int(std::size(kScreenOrder)); ++i)
        if (name == kScreenOrder[i]) return i;
    return int(std::size(kScreenOrder)); // anything else stays in front
}

// Builds one screen under the canvas, wakes it at once (it may be opened in the same call) and
// moves it before the first screen that lies in front of it.
template <class T, class Build>
void BuildLater(LazyScreen<T>& slot, engine::ObjectRef<eui::Canvas> canvasRef, Build build) {
    // The builder is stored and run later, so it copies the canvas reference and the build
    // function instead of referring to this call's arguments. With the canvas gone it returns
    // null.
    slot.SetBuilder([canvasRef, build]() -> T* {
        eui::Canvas* canvas = canvasRef.Get();
        if (!canvas) return nullptr;
        T* screen = nullptr;
        engine::Instantiate(
            [&](SceneObject* parent) -> SceneObject& {
                // The callback must return a scene object while the slot needs the typed screen,
                // so the pointer is carried out through the capture. The lines after Instantiate
                // rely on it being set.
                screen = &build(*parent);
                return ScreenRoot(*screen);
            },
            &canvas->Owner());
        engine::Transform& placed = ScreenRoot(*screen).GetTransform();
        // With children SafeArea, SettingsPanel, Popup and a new Fail (ranks 0, 3, 6 and 1), Fail
        // takes index 1, the place of SettingsPanel. If no sibling ranks higher, the screen stays
        // where it is. The loop stops after the move because the indices have changed.
        const int rank = ScreenRank(placed.Owner().Name());
        engine::Transform& parent = canvas->GetTransform();
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            engine::Transform& other = parent.Child(i);
            if (&other != &placed && ScreenRank(other.Owner().Name()) > rank) {
                placed.SetSiblingIndex(int(i));
                break;
            }
        }
        return screen;
    });
}

// The sun's picture is painted the first time the sun shows (its canvas is switched on), not
// at start-up; until then the image draws nothing.
class SunPicture : public engine::Behaviour {
  public:
    engine::ObjectRef<eui::Canvas> canvas;
    engine::ObjectRef<eui::Image> image;
    // Checks the canvas each frame until it is enabled, then sets the sprite, shows the image and
    // switches itself off, so the picture is asked for once.
    void LateUpdate() override {
        eui::Canvas* c = canvas.Get();
        if (!c || !c->Enabled()) return;
        if (eui::Image* img = image.Get()) {
            img->SetSprite(ShellLook::Sun());
            img->SetEnabled(true);
        }
        SetEnabled(false);
    }
};

void BuildSunAnimation() {
    eui::Canvas& canvas = eui::CreateCanvas("SunCanvas", -1);
    eui::Image& sun = eui::CreateImage("Sun", &canvas.Owner(), Color::White());
    sun.raycastTarget = false;
    // Just the image component is off. The object stays active, so SunPicture on it can still run
    // and turn the image on.
    sun.SetEnabled(false);
    // Anchored to the bottom-left corner, so {360, 640} is the middle of a 720 x 1280 canvas.
    // SunAnimation::Activate replaces this position and counts from the same corner.
    At(sun.Owner(), {0, 0}, {360, 640}, {420, 420});
    auto& anim = sun.Owner().AddComponent<SunAnimation>();
    anim.canvas = &canvas;
    auto& picture = sun.Owner().AddComponent<SunPicture>();
    picture.canvas = &canvas;
    picture.image = &sun;
}

} // namespace

void BuildShellScreens() {
    // The manager is created first because the slots filled below are its members. The shell
    // canvas goes under the same root object.
    SceneObject& root = SceneObject::Create("UIManager");
    auto& ui = root.AddComponent<UIManager>();
    root.AddComponent<BackButtonController>();
    if (GameManager::BotsEnabled()) root.AddComponent<ShellBot>();

    eui::Canvas& canvas = eui::CreateCanvas("ShellCanvas", kShellCanvasOrder, &root);
    ui.canvas = &canvas;
    const engine::ObjectRef<eui::Canvas> canvasRef(&canvas);

    // The first child of the canvas, matching its rank of 0: screens placed later end up in front
    // of the menu.
    SceneObject& safe = eui::CreateElement("SafeArea", &canvas.Owner());
    eui::RectTransform::Of(safe).Stretch();
    safe.AddComponent<SafeArea>();

    // The menu alone lives in the safe area.
    ui.menuPanel.SetBuilder([safeRef = engine::ObjectRef<SceneObject>(&safe)]() -> MenuPanel* {
        // Does not go through BuildLater, since the menu's parent is the safe area and it needs no
        // place among the canvas's screens. The callback ignores its argument and builds under the
        // area captured here.
        SceneObject* area = safeRef.Get();
        if (!area) return nullptr;
        MenuPanel* menu = nullptr;
        engine::Instantiate(
            [&](SceneObject*) -> SceneObject& {
                menu = &BuildMenu(*area);
                return menu->Owner();
            },
            area);
        return menu;
    });
    // The return types are spelled out because a lambda without them would return by value, while
    // BuildLater takes the address of the screen that was built.
    BuildLater(ui.fail, canvasRef,
               [](SceneObject& p) -> SceneObject& { return BuildFailOverlay(p); });
    BuildLater(ui.unlockPanel, canvasRef,
               [](SceneObject& p) -> UnlockPanel& { return BuildUnlockPanel(p); });
    BuildLater(ui.settingsPanel, canvasRef,
               [](SceneObject& p) -> SettingsPanel& { return BuildSettingsPanel(p); });
    // Cheap, and reached through their own instances, so these are built now. Of the rating
    // prompt only its entry point is (its start reads and writes the prompt's dates); its panels
    // are built when it is first asked to show.
    BuildTestAds(canvas.Owner());
    Orra::Acclaim::Review& review = BuildReviewHost(canvas.Owner());
    ui.ratePrompt.SetBuilder([reviewRef = engine::ObjectRef<Orra::Acclaim::Review>(
                                  &review)]() -> Orra::Acclaim::RatePanel* {
        Orra::Acclaim::Review* r = reviewRef.Get();
        return r ? &BuildRatePrompt(*r) : nullptr;
    });
    BuildPopup(canvas.Owner());

    BuildSunAnimation();
}
