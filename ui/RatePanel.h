#pragma once
// The five-star rating panel. Four or five stars lead to the store page, fewer to the feedback
// panel; when it finishes closing it sets how long the next prompt waits (14 days plus 2 per
// star).
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/ObjectRef.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/ReviewPanel.h"
#include "ui/UIPanel.h"

namespace Orra::Acclaim {

class RatePanel : public Lattice::UIPanel {
  public:
    static constexpr int32_t kSecondsPerStar = 172800;  // 2 days
    static constexpr int32_t kSecondsAtLeast = 1209600; // 14 days
    static constexpr int kHighRating = 4;               // from here on the store page opens

    std::array<engine::ObjectRef<engine::ui::Image>, 5> stars; // left to right
    engine::Sprite filledStar;
    engine::Sprite emptyStar;
    engine::ObjectRef<engine::ui::Button> rateItButton;
    engine::ObjectRef<ReviewPanel> reviewPanel;
    // The store address (set by the host); the application's identifier is added to it.
    std::string storeAddress;

    // Stars chosen in this run (0 at start); kept between prompts of the same run.
    static int32_t& _SelectedRate();

    void OnButtonClickStar(int index); // 1 to 5
    void OnButtonClickRateIt();
    void OnButtonClickClose();

    // The store page a high rating opens.
    std::string StorePage() const;

  protected:
    void OnSceneLoad() override {}
    void OnStartedOpening() override;
    void OnCompletedOpening() override;
    void OnStartedClosing() override {}
    void OnCompletedClosing() override;

  private:
    void ShowStars(int filled);
};

} // namespace Orra::Acclaim
