#pragma once
// The logo quiz's questions: ten well-known software and web brands, each asked among three
// brands of the same field.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "games/quiz/LogoQuiz/LandmarkQuestion.h"

namespace LogoQuiz {

struct Brand {
    const char* glyph;   // the icon font's name of the logo, the picture's key
    const char* name;    // as the option shows it
    engine::Color plate; // the brand's colour, under the white logo
};

// The brands whose logos are shown.
const std::vector<Brand>& Brands();
// Every brand name an option may show.
const std::vector<std::string>& BrandNames();
// The ten questions, in the order the pass count picks them.
std::vector<LandmarkQuestion> Questions();
// A logo on its brand's plate, `size` pixels square; the neutral picture for an unknown glyph.
engine::Sprite LogoPicture(const std::string& glyph, int size = 300);

} // namespace LogoQuiz
