/*
 * Holds the quiz's brands, option names and questions, and makes the logo pictures. A question's
 * key is a glyph name; the picture function finds the brand with that glyph, takes its plate
 * colour and lays the icon over the plate. The tables are built once and returned by reference,
 * while each call for the questions returns a fresh list.
 */
#include "games/quiz/LogoQuiz/LogoQuizData.h"

#include "engine/core/Log.h"
#include "engine/render/Glyphs.h"
#include "games/quiz/common/FlatArt.h"

namespace LogoQuiz {

using engine::Color;

const std::vector<Brand>& Brands() {
    static const std::vector<Brand> brands = {
        {"apple", "Apple", Color::RGBA8(40, 40, 44)},
        {"twitter", "Twitter", Color::RGBA8(29, 161, 242)},
        {"spotify", "Spotify", Color::RGBA8(30, 185, 84)},
        {"github", "GitHub", Color::RGBA8(36, 41, 46)},
        {"chrome", "Chrome", Color::RGBA8(66, 133, 244)},
        {"instagram", "Instagram", Color::RGBA8(225, 48, 108)},
        {"whatsapp", "WhatsApp", Color::RGBA8(37, 211, 102)},
        {"dropbox", "Dropbox", Color::RGBA8(0, 97, 255)},
        {"reddit", "Reddit", Color::RGBA8(255, 69, 0)},
        {"youtube-play", "YouTube", Color::RGBA8(255, 0, 0)},
    };
    return brands;
}

// The ten shown brands come first, then 28 wrong options. Telegram and Vimeo each serve two
// questions but are listed once, so the names stay unique.
const std::vector<std::string>& BrandNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Brand& b : Brands())
            all.push_back(b.name);
        for (const char* other :
             {"Microsoft",  "Samsung", "Google",       "Telegram",   "Skype",     "Vimeo",
              "SoundCloud", "Deezer",  "Last.fm",      "GitLab",     "Bitbucket", "Stack Overflow",
              "Firefox",    "Opera",   "Safari",       "Pinterest",  "Snapchat",  "Flickr",
              "WeChat",     "Viber",   "Google Drive", "OneDrive",   "Box",       "Quora",
              "Tumblr",     "Medium",  "Twitch",       "Dailymotion"})
            all.push_back(other);
        return all;
    }();
    return names;
}

// The leading number is the zero-based index of the right option: for github it is 3, and
// options[3] is "GitHub". It has to follow any reordering.
std::vector<LandmarkQuestion> Questions() {
    return {
        {1, "apple", {"Microsoft", "Apple", "Samsung", "Google"}},
        {2, "twitter", {"Telegram", "Skype", "Twitter", "Vimeo"}},
        {0, "spotify", {"Spotify", "SoundCloud", "Deezer", "Last.fm"}},
        {3, "github", {"GitLab", "Bitbucket", "Stack Overflow", "GitHub"}},
        {1, "chrome", {"Firefox", "Chrome", "Opera", "Safari"}},
        {2, "instagram", {"Pinterest", "Snapchat", "Instagram", "Flickr"}},
        {0, "whatsapp", {"WhatsApp", "Telegram", "WeChat", "Viber"}},
        {3, "dropbox", {"Google Drive", "OneDrive", "Box", "Dropbox"}},
        {1, "reddit", {"Quora", "Reddit", "Tumblr", "Medium"}},
        {2, "youtube-play", {"Vimeo", "Twitch", "YouTube", "Dailymotion"}},
    };
}

engine::Sprite LogoPicture(const std::string& glyph, int size) {
    const Brand* brand = nullptr;
    // Compares text, since glyph is a std::string. No match leaves brand null, which is handled
    // below before its plate is read.
    for (const Brand& b : Brands())
        if (glyph == b.glyph) brand = &b;
    // The icon takes three fifths of the side: 300 * 3 / 5 = 180 pixels. Multiplying first
    // matters, as 3 / 5 alone is 0 in integer arithmetic.
    const engine::Sprite icon = engine::Glyphs::Icon(glyph, size * 3 / 5);
    // Two failures end the same way: a glyph missing from Brands(), and one for which the font
    // gave only its placeholder.
    if (!brand || engine::Glyphs::IsPlaceholder(icon)) {
        engine::EngineLog::Warning("LogoQuiz: no logo for '" + glyph + "'");
        return engine::Glyphs::Placeholder();
    }
    // The size is part of the key ("logo apple 300"), so pictures of different sizes don't share
    // one. The lambda captures locals by reference and so must run before this function returns.
    return quiz::FlatArt::Baked("logo " + glyph + " " + std::to_string(size), [&] {
        // The corner radius grows with the side: 300 * 0.22 = 66 pixels.
        engine::Image plate = quiz::FlatArt::PixelsOf(
            quiz::FlatArt::Plate(size, size, float(size) * 0.22f, brand->plate));
        quiz::FlatArt::BlendCentred(plate, quiz::FlatArt::PixelsOf(icon));
        return plate;
    });
}

} // namespace LogoQuiz
