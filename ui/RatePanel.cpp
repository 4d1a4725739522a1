/*
 * Keeps the chosen star count in engine state, draws it, and on Rate It opens either the feedback
 * panel or the store page before closing. The closing fade then ends in OnCompletedClosing, which
 * stores the wait that Review::Ready compares against.
 */
#include "ui/RatePanel.h"

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "ui/RateData.h"

namespace Orra::Acclaim {

namespace {
struct Selection {
    int32_t rate = 0;
};
} // namespace

int32_t& RatePanel::_SelectedRate() {
    return engine::EngineState<Selection>().rate;
}

void RatePanel::ShowStars(int filled) {
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (auto* star = stars[i].Get()) star->sprite = i < filled ? filledStar : emptyStar;
}

void RatePanel::OnStartedOpening() {
    ShowStars(_SelectedRate());
}

// Not done in OnStartedOpening, because UIPanel::Open resets the buttons of the saved look right
// after that call and could undo it.
void RatePanel::OnCompletedOpening() {
    if (_SelectedRate() != 0)
        if (auto* b = rateItButton.Get()) b->SetInteractable(true);
}

void RatePanel::OnButtonClickStar(int index) {
    _SelectedRate() = index;
    ShowStars(index);
    if (auto* b = rateItButton.Get()) b->SetInteractable(true);
}

std::string RatePanel::StorePage() const {
    return Internal::RateData::StorePage(storeAddress, engine::AppInfo::Identifier());
}

void RatePanel::OnButtonClickRateIt() {
    if (_SelectedRate() < kHighRating) {
        if (auto* review = reviewPanel.Get()) review->Open();
    } else if (!engine::AppInfo::OpenURL(StorePage())) {
        engine::EngineLog::Warning("rating: the store page could not be opened");
    }
    Close();
}

void RatePanel::OnButtonClickClose() {
    Close();
}

void RatePanel::OnCompletedClosing() {
    Internal::RateData& data = Internal::RateData::Current();
    // Three stars give 3 * 172800 + 1209600 = 1728000 seconds, or 20 days; closing without a
    // choice gives 14.
    data.rateStatus = _SelectedRate() * kSecondsPerStar + kSecondsAtLeast;
    engine::PlayerPrefs::SetInt(Internal::RateData::kRateStatusKey, data.rateStatus);
}

} // namespace Orra::Acclaim
