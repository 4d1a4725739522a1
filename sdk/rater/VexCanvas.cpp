/*
 * Builds the SDK's canvas with a hidden rating panel and switches that panel on and off. Create
 * sets up the canvas, its VexCanvas host and the VexAppRater that counts games on the same object,
 * then lays out the panel once. From then on the rater calls ActivateRateUs to show it, and either
 * button hides it again. The panel is deactivated and not destroyed, so it can be shown any number
 * of times.
 */
#include "sdk/rater/VexCanvas.h"

#include "engine/platform/AppInfo.h"
#include "engine/render/Glyphs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuild.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/bootstrap/VexServices.h"
#include "sdk/rater/VexAppRater.h"
#include "ui/RateData.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
namespace eui = engine::ui;

namespace {

constexpr const char* kTag = "VexCanvas";
constexpr Color kGold = Color::RGBA8(255, 190, 40);

// Anchors the element to the centre of its parent, so positions are offsets from the middle: a
// positive y is up, as with the title above the buttons.
eui::RectTransform& Place(SceneObject& obj, Vec2 pos, Vec2 size) {
    eui::RectTransform& rt = eui::RectTransform::Of(obj);
    rt.Place({0.5f, 0.5f}, pos, size);
    return rt;
}

void BuildRateUs(SceneObject& canvas, VexCanvas& host) {
    SceneObject& root = eui::CreateElement("RateUs", &canvas);
    eui::RectTransform::Of(root).Stretch();
    eui::CreateBackdrop("Backdrop", &root, Color{0.03f, 0.04f, 0.1f, 0.62f});

    const Vec2 size{600, 600};
    eui::Image& card = eui::CreatePanel("Card", &root, size, Color::White(), 40);
    Place(card.Owner(), {0, 20}, size);
    card.raycastTarget = true;

    SceneObject& row = eui::CreateElement("Stars", &card.Owner());
    Place(row, {0, 200}, {400, 80});
    for (int i = 0; i < 5; ++i) {
        eui::Image& star = eui::CreateImage("Star" + std::to_string(i + 1), &row, kGold);
        star.sprite = engine::Glyphs::Icon(0xf005, 96);
        star.preserveAspect = true;
        star.raycastTarget = false;
        // Centres the row on the middle star: x runs from -152 to 152 in steps of 76, which leaves
        // 12 between stars 64 wide. The middle star sits 8 higher.
        Place(star.Owner(), {(i - 2) * 76.f, i == 2 ? 8.f : 0.f}, {64, 64});
    }
    eui::Text& title = eui::CreateText("Title", &card.Owner(), "Enjoying the game?", 44);
    title.bold = true;
    Place(title.Owner(), {0, 112}, {540, 64});
    eui::Text& text = eui::CreateText("Text", &card.Owner(), "", 32, eui::UIColors::Muted());
    Place(text.Owner(), {0, 4}, {520, 150});
    text.lineSpacing = 1.1f;

    auto& rateUs = root.AddComponent<VexCanvasRateUs>();
    rateUs.text = &text;
    // The button listeners hold this reference and not a pointer, so a tap does nothing once the
    // component is gone.
    engine::ObjectRef<VexCanvasRateUs> ref(&rateUs);

    eui::Button& rate = eui::CreateButton("RateButton", &card.Owner(), "Rate now", {460, 100},
                                          Color::RGBA8(52, 168, 96));
    Place(rate.Owner(), {0, -136}, {460, 100});
    rate.onClick.AddListener([ref] {
        if (VexCanvasRateUs* r = ref.Get()) r->OnRateButton();
    });
    eui::Button& back =
        eui::CreateButton("BackButton", &card.Owner(), "Not now", {460, 76}, Color::Clear());
    Place(back.Owner(), {0, -240}, {460, 76});
    if (SceneObject* label = back.Owner().Find("Label"))
        if (auto* t = label->GetComponent<eui::Text>()) {
            t->color = eui::UIColors::Muted();
            t->fontSize = 34;
        }
    // The button has a clear background, so a shadow would have no visible shape to belong to.
    if (auto* shadow = back.Owner().GetComponent<eui::Shadow>()) shadow->SetEnabled(false);
    back.onClick.AddListener([ref] {
        if (VexCanvasRateUs* r = ref.Get()) r->OnBackButton();
    });

    host.RateUs = &root;
    // Hidden until ActivateRateUs turns it on.
    root.SetActive(false);
}

} // namespace

// Puts the product name in place of the marker. The template must contain the marker: find would
// otherwise return npos, and replace throws std::out_of_range for that position.
std::string VexCanvasRateUs::Question(const std::string& productName) {
    std::string q = kTextTemplate;
    const std::string placeholder = "<GAME NAME>";
    q.replace(q.find(placeholder), placeholder.size(), productName);
    return q;
}

std::string VexCanvasRateUs::StorePage() {
    return Orra::Acclaim::Internal::RateData::StorePage(VexServices::Current().StoreAddress,
                                                        engine::AppInfo::Identifier());
}

void VexCanvasRateUs::Awake() {
    if (eui::Text* t = text.Get()) t->text = Question(engine::AppInfo::ProductName());
}

void VexCanvasRateUs::OnRateButton() {
    if (!engine::AppInfo::OpenURL(StorePage())) VexLog::Error(kTag, "Cannot open the store page");
    // The panel closes whether or not the store page opened, so a failure does not keep the player
    // here; it is only logged.
    Owner().SetActive(false);
}

void VexCanvasRateUs::OnBackButton() {
    Owner().SetActive(false);
}

VexCanvas& VexCanvas::Create() {
    eui::Canvas& canvas = eui::CreateCanvas("VexCanvas", kCanvasOrder);
    auto& self = canvas.Owner().AddComponent<VexCanvas>();
    canvas.Owner().AddComponent<VexAppRater>();
    BuildRateUs(canvas.Owner(), self);
    return self;
}

void VexCanvas::Awake() {
    ClaimInstance(*this);
}

// Returns whether the panel is really active, which VexAppRater::Show relies on before it marks
// the prompt as shown. SetActive(true) alone does not prove it: under an inactive parent the panel
// stays hidden and the result is false.
bool VexCanvas::ActivateRateUs() {
    SceneObject* rateUs = RateUs.Get();
    if (!rateUs) return false;
    rateUs->SetActive(true);
    return rateUs->ActiveInHierarchy();
}
