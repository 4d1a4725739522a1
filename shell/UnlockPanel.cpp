/*
 * Runs an unlock offer from opening to closing, with its card pictures and turning sun.
 * OpenWithParam stores the offer, drops pictures it does not need, opens the panel, then dresses
 * it for one or two games. A lone game is unlocked by a timed routine, one of two by a button
 * handler; both end in Close, and the closing hooks restart play and release the cards. PaintAhead
 * and HandOverPictures do drawing work while the panel waits.
 */
#include "shell/UnlockPanel.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "sdk/ads/VexAds.h"
#include "shell/GameCatalogue.h"
#include "shell/ShellLook.h"
#include "shell/SunAnimation.h"
#include "shell/UIManager.h"

namespace {
engine::ui::Image* Face(const engine::ObjectRef<engine::ui::Button>& button) {
    engine::ui::Button* b = button.Get();
    return b ? b->Owner().GetComponent<engine::ui::Image>() : nullptr;
}
void SetPicture(const engine::ObjectRef<engine::ui::Button>& button, engine::Sprite picture) {
    if (engine::ui::Image* img = Face(button)) img->SetSprite(std::move(picture));
}
void Show(engine::SceneObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
} // namespace

// Keeps the first card's authored height, 178 in the built panel, before a lone offer moves it to
// 0; a later pair restores it from here.
void UnlockPanel::OnSceneLoad() {
    if (auto* rect = optionRect0.Get()) _option0PosY = rect->AnchoredPosition().y;
}

engine::Sprite UnlockPanel::PictureFor(const std::string& code) {
    ShellLook::GameArt art;
    // A code without art gets the empty key, so all such codes share one question-mark card.
    const std::string key = ShellLook::ArtFor(code, art) ? UpperCode(code) : std::string();
    if (auto it = gameSpritesDict.find(key); it != gameSpritesDict.end()) return it->second;
    // Painted for the screen it is shown on, so it is shown pixel for pixel.
    float scale = 1;
    if (engine::ui::Image* face = Face(optionButton0))
        if (const engine::ui::Canvas* canvas = face->GetCanvas()) scale = canvas->ScaleFactor();
    engine::Sprite card =
        key.empty() ? ShellLook::MysteryCard(scale) : ShellLook::GameCard(key, scale);
    gameSpritesDict[key] = card;
    return card;
}

bool UnlockPanel::PaintAhead() {
    if (IsOpen()) return false; // later, when it has closed
    // The flag sends later calls past the cards to the sky, and the rays wait until the sky
    // reports done.
    if (!_cardsAhead) {
        PictureFor("");
        gameSpritesDict.clear();
        _cardsAhead = true;
        return false;
    }
    const engine::ui::Image* face = Face(optionButton0);
    const engine::ui::Canvas* canvas = face ? face->GetCanvas() : nullptr;
    engine::RenderSystem* render = engine::RenderSystem::Current();
    // Without a canvas or renderer nothing can be painted ahead; true ends the caller's polling,
    // which would otherwise repeat each frame.
    if (!canvas || !render) return true;
    const engine::ui::UIDrawContext ctx{render->Backend(), *canvas, canvas->ScaleFactor()};
    if (GlowBackdrop* s = sky.Get(); s && !s->BakeAhead(ctx)) return false;
    if (RayBurst* r = rays.Get(); r && !r->PaintAhead()) return false;
    HandOverPictures(render->Backend());
    return true;
}

void UnlockPanel::HandOverPictures(engine::RenderBackend& backend) {
    std::vector<const engine::Texture*> pictures;
    if (const GlowBackdrop* s = sky.Get()) pictures.push_back(s->Baked());
    for (const engine::ui::Image* img : Owner().GetComponentsInChildren<engine::ui::Image>(true))
        if (img->sprite.IsValid()) pictures.push_back(img->sprite.texture.get());
    // Drawn into an empty clip: the face takes each picture in (its own copy of the pixels)
    // and writes no pixel.
    const std::optional<engine::Rect> clip = backend.Clip();
    backend.SetClip(engine::Rect{0, 0, 0, 0});
    engine::ScreenQuad quad;
    quad.center = {0.5f, 0.5f};
    quad.size = {1, 1};
    for (const engine::Texture* t : pictures)
        if (t)
            backend.DrawTexture(*t, {0, 0, t->Width(), t->Height()}, quad, engine::Color::White());
    // Puts the caller's clip back; left empty, it would hide whatever is drawn next.
    backend.SetClip(clip);
}

void UnlockPanel::KeepPicturesOf(const GamePair& options) {
    // Pictures of an earlier offer are let go; those this one shows are kept.
    std::map<std::string, engine::Sprite> kept;
    std::vector<std::string> shown{options.first};
    if (!options.second.empty()) shown.push_back(options.second); // else a single offer
    // With LQ and LO in the map, an offer of Lo alone keeps only LO. Two codes without art share
    // the empty key, and insert ignores the second.
    for (const std::string& code : shown) {
        ShellLook::GameArt art;
        const std::string key = ShellLook::ArtFor(code, art) ? UpperCode(code) : std::string();
        if (auto it = gameSpritesDict.find(key); it != gameSpritesDict.end()) kept.insert(*it);
    }
    gameSpritesDict = std::move(kept);
}

void UnlockPanel::OpenWithParam(const GamePair& options) {
    gameOptions = options;
    KeepPicturesOf(options);
    // Opening restores the saved look: both choices shown and accepting taps.
    Open();
    if (options.second.empty()) {
        if (auto* rect = optionRect0.Get())
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, 0});
        if (auto* b = optionButton1.Get()) Show(&b->Owner(), false);
        SetPicture(optionButton0, PictureFor(options.first));
        // The lock makes Takes refuse taps, so only the routine unlocks this game.
        if (auto* b = optionButton0.Get()) b->SetInteractable(false);
        if (auto* t = gamesUnlockedText.Get()) t->SetText("New Game Unlocked");
        Show(chooseTextObject.Get(), false);
        Record(SingleGameRoutine(options.first));
    } else {
        if (auto* rect = optionRect0.Get())
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, _option0PosY});
        SetPicture(optionButton0, PictureFor(options.first));
        SetPicture(optionButton1, PictureFor(options.second));
        if (auto* t = gamesUnlockedText.Get()) t->SetText("New Games Unlocked");
        Show(chooseTextObject.Get(), true);
    }
}

// Taken by value, so the routine owns its copy of the code. The unlock comes before the wait, so a
// panel closed early has already given the game.
engine::Routine UnlockPanel::SingleGameRoutine(std::string code) {
    GameManager::UnlockAGame(code);
    co_await engine::WaitSeconds{kSingleOfferSeconds};
    Close();
}

bool UnlockPanel::Takes(const engine::ObjectRef<engine::ui::Button>& button) const {
    const engine::ui::Button* b = button.Get();
    // A lone offer is refused on both buttons: the first is locked, the second hidden.
    return IsOpen() && b && b->Owner().ActiveInHierarchy() && b->interactable;
}

void UnlockPanel::OnButtonClickGame0() {
    if (!Takes(optionButton0)) return;
    // Unlocks before closing, because closing starts play.
    GameManager::UnlockAGame(gameOptions.first);
    Close();
}

void UnlockPanel::OnButtonClickGame1() {
    if (!Takes(optionButton1)) return;
    GameManager::UnlockAGame(gameOptions.second);
    Close();
}

void UnlockPanel::OnStartedOpening() {
    UIManager::CloseMenu();
    // The sun state outlives an opening, so it is reset here; scale zero lets the sun grow from
    // nothing again.
    Frame() = 0;
    Enlarging() = true;
    Bouncing() = false;
    if (auto* sun = sunRect.Get()) sun->GetTransform().SetLocalScale({0, 0, 0});
    // A closing cut short never stopped its sun; one sun routine at a time.
    StopRoutine(_sunRoutine);
    _sunRoutine = StartRoutine(SunRoutine());
}

void UnlockPanel::OnStartedClosing() {
    UIManager::OpenMenu();
    GameManager::StartPlaying();
    VexAds::ShowInterstitial(nullptr, false);
}

void UnlockPanel::OnCompletedClosing() {
    StopRoutine(_sunRoutine);
    _sunRoutine = {};
    // The cards are painted again for the next offer; until then they hold no memory.
    gameSpritesDict.clear();
    // The button images hold sprites of their own, so clearing the map alone would not release
    // them.
    SetPicture(optionButton0, {});
    SetPicture(optionButton1, {});
}

// Never ends by itself: OnCompletedClosing or the next opening stops it. The sun is looked up anew
// each frame, so a destroyed one is skipped.
engine::Routine UnlockPanel::SunRoutine() {
    while (true) {
        if (auto* sun = sunRect.Get())
            SunAnimationStep(sun->GetTransform(), Enlarging(), Bouncing(), Frame(),
                             engine::Time::DeltaTime());
        co_await engine::NextFrame{};
    }
}
