// The unlock panel's look: a night sky with light rays turning behind the offer, a ribbon
// with the title, one or two game cards and the prompt to choose.
#include "engine/render/Pictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/UIBuild.h"
#include "shell/ShellBuild.h"
#include "shell/ShellEffects.h"
#include "shell/ShellLook.h"
#include "shell/UnlockPanel.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using Orra::Lattice::Internal::UIPanelData;
namespace eui = engine::ui;
using namespace ShellBuild;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kOption0Y = 178;  // authored height of the first choice (from the centre)
constexpr float kOption1Y = -172; // the second choice

eui::Button& OptionButton(const std::string& name, SceneObject& parent, float y) {
    // The card picture carries its own shadow around the card. It is painted when an offer
    // shows it, at its size on screen, and copied pixel for pixel.
    auto& face = eui::CreateElement(name, &parent).AddComponent<CrispPicture>();
    At(face.Owner(), kCentre, {0, y}, ShellLook::kCardPictureSize);
    face.raycastTarget = true;
    auto& button = face.Owner().AddComponent<eui::Button>();
    button.targetGraphic = &face;
    // A lone offer is shown locked; it must not look greyed out.
    button.colors.disabledColor = Color::White();
    return button;
}

void Firework(const std::string& name, SceneObject& parent, const char* emoji, Vec2 pos, float size,
              float period) {
    eui::Image& burst = Emoji(name, &parent, emoji, size, kCentre, pos);
    auto& pulse = burst.Owner().AddComponent<Pulse>();
    pulse.amount = 0.12f;
    pulse.period = period;
}

} // namespace

namespace ShellBuild {

UnlockPanel& BuildUnlockPanel(SceneObject& parent) {
    auto& data = PanelRoot("UnlockPanel", parent);
    SceneObject& root = data.Owner();
    UnlockPanel& panel = root.AddComponent<UnlockPanel>();

    SceneObject& content = eui::CreateElement("Content", &root);
    eui::RectTransform::Of(content).Stretch();
    // The sky catches every press: the game below waits for the choice.
    // The sky and its glow are baked into one picture of the screen's size, and the rays are a
    // fan of colour ramps: each costs about one blend per pixel.
    const Color skyTop = Color::RGBA8(24, 14, 70, 245), skyBottom = Color::RGBA8(96, 34, 132, 245);
    const Color glowColor{1, 0.75f, 0.3f, 0.55f};
    auto& sky = eui::CreateElement("Sky", &content).AddComponent<GlowBackdrop>();
    eui::RectTransform::Of(sky.Owner()).Stretch();
    sky.raycastTarget = true;
    sky.top = skyTop;
    sky.bottom = skyBottom;
    sky.glowColor = glowColor;
    sky.sprite = engine::Pictures::Gradient(8, 256, skyTop, skyBottom); // off whole pixels

    SceneObject& stage = eui::CreateElement("Stage", &content);
    At(stage, kCentre, {0, -10}, {720, 1280});
    auto& glow = eui::CreateElement("Glow", &stage).AddComponent<BackdropGlow>();
    glow.sprite = ShellLook::Glow();
    glow.color = glowColor;
    glow.raycastTarget = false;
    At(glow.Owner(), kCentre, {0, 0}, {980, 980});
    sky.glow = &glow;
    panel.sky = &sky;
    auto& rays = eui::CreateElement("Sun", &stage).AddComponent<RayBurst>();
    rays.color = Color{1, 0.86f, 0.45f, 1};
    rays.opacity = 0.5f;
    rays.raycastTarget = false;
    At(rays.Owner(), kCentre, {0, 0}, {1240, 1240});
    panel.sunRect = &eui::RectTransform::Of(rays.Owner());
    panel.rays = &rays;

    // The title on a ribbon, with fireworks either side.
    SceneObject& ribbon = eui::CreateElement("Ribbon", &content);
    At(ribbon, {0.5f, 1}, {0, -190}, {640, 112});
    for (int side : {-1, 1}) {
        eui::Image& tail = Rounded(side < 0 ? "TailLeft" : "TailRight", &ribbon, 16,
                                   ShellLook::PinkDark(), kCentre, {side * 292.f, -16}, {120, 84});
        tail.Owner().GetTransform().SetLocalEulerAngles({0, 0, side * -8.f});
    }
    ShadowFor(&ribbon, kCentre, {0, 0}, {600, 104}, 30, 0.4f);
    Picture(
        "Band", &ribbon,
        ShellLook::RoundedGradient(600, 104, 30, Color::RGBA8(255, 110, 150), ShellLook::Pink()),
        Color::White(), kCentre, {0, 0}, {600, 104});
    eui::Text& title = Label("Title", &ribbon, "New Games Unlocked", 46, Color::White(), true,
                             kCentre, {0, 2}, {580, 70});
    auto& titleShadow = title.Owner().AddComponent<eui::Shadow>();
    titleShadow.effectColor = {0.45f, 0.05f, 0.2f, 0.6f};
    titleShadow.effectDistance = {0, -4};
    panel.gamesUnlockedText = &title;
    SceneObject& stars = eui::CreateElement("Fireworks", &content);
    At(stars, {0.5f, 1}, {0, -190}, {720, 300});
    Firework("Firework1", stars, "🎉", {-262, 96}, 104, 1.3f);
    Firework("Firework2", stars, "🎊", {266, 100}, 96, 1.1f);
    panel.firework1 = stars.Find("Firework1");
    panel.firework2 = stars.Find("Firework2");

    eui::Button& option0 = OptionButton("Option0", content, kOption0Y);
    eui::Button& option1 = OptionButton("Option1", content, kOption1Y);
    panel.optionButton0 = &option0;
    panel.optionButton1 = &option1;
    panel.optionRect0 = &eui::RectTransform::Of(option0.Owner());
    // The cards' white bodies hide the rays: a cross inside each, clear of the round corners.
    constexpr float kEdge = ShellLook::kCardMargin, kCorner = kEdge + ShellLook::kCardRadius;
    for (eui::Button* option : {&option0, &option1})
        if (auto* face = option->Owner().GetComponent<eui::Image>())
            for (Vec2 inset : {Vec2{kCorner, kEdge}, Vec2{kEdge, kCorner}})
                rays.covers.push_back({face, inset});
    option0.onClick.AddListener([ref = engine::ObjectRef<UnlockPanel>(&panel)] {
        if (UnlockPanel* p = ref.Get()) p->OnButtonClickGame0();
    });
    option1.onClick.AddListener([ref = engine::ObjectRef<UnlockPanel>(&panel)] {
        if (UnlockPanel* p = ref.Get()) p->OnButtonClickGame1();
    });

    SceneObject& choose = eui::CreateElement("Choose", &content);
    At(choose, {0.5f, 0}, {0, 170}, {600, 90});
    eui::Text& prompt = Label("Prompt", &choose, "👆 Pick your next game", 38, Color::White(), true,
                              kCentre, {0, 0}, {600, 70});
    auto& promptShadow = prompt.Owner().AddComponent<eui::Shadow>();
    promptShadow.effectColor = {0.1f, 0.0f, 0.2f, 0.5f};
    promptShadow.effectDistance = {0, -3};
    choose.AddComponent<Pulse>().amount = 0.05f;
    panel.chooseTextObject = &choose;

    data.Capture(content);
    data.ApplyClosedLook();
    return panel;
}

} // namespace ShellBuild
