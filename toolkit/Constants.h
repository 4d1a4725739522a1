#pragma once
// Shared timing constants of the colour toolkit (seconds).
struct Constants {
    static constexpr float transitionTime = 0.2f;
    static constexpr float sleepTime = 0.8f;
};
