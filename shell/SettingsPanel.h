#pragma once
// Settings: links to the product's pages (privacy, terms, contact, store page).
#include <string>

#include "ui/UIPanel.h"

class SettingsPanel : public Orra::Lattice::UIPanel {
  public:
    // Opens `link` in the device's browser (or mail program); bound to the link buttons.
    void OnButtonClickMandatoryLink(const std::string& link);
    // Five taps on the version line in one opening close the panel and show the test panel.
    static constexpr int kTapsForTestPanel = 5;
    int versionTaps = 0;
    void OnVersionTapped();

  protected:
    void OnSceneLoad() override {}
    void OnStartedOpening() override {}
    void OnCompletedOpening() override {}
    void OnStartedClosing() override {}
    void OnCompletedClosing() override {}
};
