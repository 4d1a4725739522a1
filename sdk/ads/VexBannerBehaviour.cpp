/*
 * Builds and drives the band that keeps game content clear of the banner. Create nests canvas,
 * area and band, and puts the behaviour on the band; Awake finds the other two again by walking up
 * the parents. The banner notices switch the band on and off, while the SDK's own load notice
 * sizes the area. Both paths end in Reserve, so the reserved space comes out right whichever runs
 * first.
 */
#include "sdk/ads/VexBannerBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/services/MediationSdk.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UIBuild.h"
#include "sdk/ads/VexBannerAd.h"

using engine::AppInfo;
using engine::ui::RectTransform;

VexBannerBehaviour& VexBannerBehaviour::Create() {
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas("VexBannerCanvas", kCanvasOrder);
    if (auto* scaler = canvas.Owner().GetComponent<engine::ui::CanvasScaler>()) {
        scaler->uiScaleMode = engine::ui::ScaleMode::ConstantPixelSize;
        scaler->scaleFactor = 1;
    }
    engine::SceneObject& area = engine::ui::CreateElement("BannerArea", &canvas.Owner());
    RectTransform& rect = RectTransform::Of(area);
    // Anchored across the full width of the bottom edge, with zero height until a banner loads.
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0, 0});
    engine::ui::Image& band = engine::ui::CreateImage("Background", &area);
    RectTransform::Of(band.Owner()).Stretch();
    return band.Owner().AddComponent<VexBannerBehaviour>();
}

void VexBannerBehaviour::Awake() {
    engine::SceneObject& self = Owner();
    engine::SceneObject* parent =
        self.GetTransform().Parent() ? &self.GetTransform().Parent()->Owner() : nullptr;
    engine::SceneObject* canvas = parent && parent->GetTransform().Parent()
                                      ? &parent->GetTransform().Parent()->Owner()
                                      : nullptr;
    // The canvas is the root of the three, so keeping it keeps the area and the band too.
    if (canvas) canvas->SetPersistent(true);
    ClaimInstance(*this);
    _image = self.GetComponent<engine::ui::Image>();
    if (parent) _rect = parent->GetComponent<RectTransform>();
}

void VexBannerBehaviour::Start() {
    // The handlers hold an object reference and not this, so a notice that comes after the
    // behaviour is gone does nothing.
    engine::ObjectRef<VexBannerBehaviour> self(this);
    _showing = VexBannerAd::OnBannerShowing().Add([self] {
        if (VexBannerBehaviour* b = self.Get()) b->Show();
    });
    _hiding = VexBannerAd::OnBannerHiding().Add([self] {
        if (VexBannerBehaviour* b = self.Get()) b->Hide();
    });
    if (engine::MediationSdk* sdk = engine::MediationSdk::Current())
        _loaded = sdk->Subscribe([self](const engine::MediationNotice& n) {
            if (n.event != engine::MediationEvent::BannerLoaded) return;
            if (VexBannerBehaviour* b = self.Get()) b->OnBannerLoaded(n.height);
        });
    Hide();
    _calculatedBannerHeight = CurrentHeight();
}

void VexBannerBehaviour::OnDestroy() {
    VexBannerAd::OnBannerShowing().Remove(_showing);
    VexBannerAd::OnBannerHiding().Remove(_hiding);
    _loaded.Reset();
    engine::ui::SetReservedBottom(0);
}

void VexBannerBehaviour::Show() {
    Owner().SetActive(true);
    Reserve();
}

// The active state must change before Reserve, which reads it to choose between the area's height
// and 0.
void VexBannerBehaviour::Hide() {
    Owner().SetActive(false);
    Reserve();
}

void VexBannerBehaviour::Reserve() {
    // The games keep their content above the band while it shows.
    const RectTransform* rect = _rect.Get();
    engine::ui::SetReservedBottom(Owner().ActiveSelf() && rect ? rect->SizeDelta().y : 0);
}

void VexBannerBehaviour::SetColor(engine::Color color) {
    if (engine::ui::Image* image = _image.Get()) image->color = color;
}

float VexBannerBehaviour::CurrentHeight() const {
    return BannerHeight(AppInfo::ScreenDpi(), AppInfo::ScreenWidth(), AppInfo::ScreenHeight(),
                        AppInfo::SafeArea().y, AppInfo::Platform());
}

// The reported height serves as a check that there is a banner; the band's size is computed from
// the screen.
void VexBannerBehaviour::OnBannerLoaded(float height) {
    if (height <= 0) return;
    _calculatedBannerHeight = CurrentHeight();
    if (RectTransform* rect = _rect.Get()) {
        rect->SetSizeDelta({0, _calculatedBannerHeight});
        // The pivot is in the middle, so the area is raised by half its height: 162 pixels high
        // puts the centre at 81 and the lower edge at 0.
        rect->SetAnchoredPosition({0, _calculatedBannerHeight * 0.5f});
    }
    Reserve();
}

// Example at 480 dpi, scale 3: a 1080x1920 phone has 1200 < 1920 and gets 3 * 54 = 162 pixels plus
// the inset; turned to 1920x1080, 1200 is not below 1080 and it gets 3 * 32 = 96.
float VexBannerBehaviour::BannerHeight(float dpi, int width, int height, float bottomInset,
                                       engine::PlatformKind platform) {
    const float scale = (dpi > 0 ? dpi : 160.f) / 160.f;
    if (IsTablet(dpi, width, height, platform)) return scale * 60 + bottomInset;
    const float band = scale * 400 < static_cast<float>(height) ? scale * 54 : scale * 32;
    return band + bottomInset;
}

// Example: 1600x2560 at 320 dpi is 5 by 8 inches, a diagonal of about 9.4, so a tablet; 1080x1920
// at 480 dpi is about 4.6 and is not.
bool VexBannerBehaviour::IsTablet(float dpi, int width, int height, engine::PlatformKind platform) {
    if (std::max(width, height) < 800) return false;
    if (platform != engine::PlatformKind::Android && platform != engine::PlatformKind::IPhone)
        return false;
    const float d = dpi > 0 ? dpi : 160.f;
    const float w = static_cast<float>(width) / d, h = static_cast<float>(height) / d;
    return std::sqrt(w * w + h * h) >= 6.5f;
}
