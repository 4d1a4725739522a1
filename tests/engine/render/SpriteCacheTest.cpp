/*
 * Checks that a picture cache with a byte budget drops the least recently used entry first, and
 * that dropped pictures can be made again unchanged. The first tests drive a SpriteCache directly
 * with small marked pictures. The last two squeeze the shared caches behind Pictures and Glyphs to
 * one byte, so that each new picture pushes out the one before, then compare remade pixels with
 * copies taken earlier. Those budgets outlive a test, so a guard puts them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteCache.h"

using namespace engine;

namespace {

// A w x h picture whose pixels say which one it is.
Sprite Made(int w, int h, uint8_t mark) {
    return Sprite::FromTexture(Texture::Create(Image(w, h, {mark, 0, 0, 255})));
}

constexpr size_t kTile = 10 * 10 * 4; // bytes of one 10 x 10 picture

TEST(SpriteCache, TheLeastRecentlyUsedGoFirstAndTheBytesStayInTheBudget) {
    struct Case {
        const char* name;
        std::vector<std::string> requests; // "+k" stores a picture under k, "k" asks for it
        std::vector<std::string> kept;
        std::vector<std::string> dropped;
    };
    // In the third row the use order before "+d" is b, c, a, so b goes. In the last, counting a
    // twice would make 1600 bytes against a budget of 1200 and push a picture out.
    const Case cases[] = {
        {"within the budget nothing goes", {"+a", "+b", "+c"}, {"a", "b", "c"}, {}},
        {"the oldest goes first", {"+a", "+b", "+c", "+d"}, {"b", "c", "d"}, {"a"}},
        {"a hit makes a picture the newest", {"+a", "+b", "+c", "a", "+d"}, {"a", "c", "d"}, {"b"}},
        {"storing again replaces, not adds", {"+a", "+a", "+b", "+c"}, {"a", "b", "c"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteCache cache(3 * kTile);
        for (const std::string& r : c.requests) {
            if (r[0] == '+') {
                // The key's first letter becomes the red value, which is compared again below. The
                // sprite is a temporary, so nothing outside the cache keeps a dropped picture
                // alive.
                cache.Store(r.substr(1), Made(10, 10, static_cast<uint8_t>(r[1])));
            } else {
                EXPECT_NE(cache.Find(r), nullptr) << r;
            }
            EXPECT_LE(cache.Bytes(), cache.Budget());
        }
        // Looking up what was dropped must not bring it back: check those first.
        for (const std::string& k : c.dropped)
            EXPECT_EQ(cache.Find(k), nullptr) << k;
        for (const std::string& k : c.kept) {
            const Sprite* s = cache.Find(k);
            ASSERT_NE(s, nullptr) << k;
            EXPECT_EQ(s->texture->Pixels().At(0, 0).r, static_cast<uint8_t>(k[0]));
        }
    }
}

TEST(SpriteCache, APictureLargerThanTheBudgetIsStillReturnedAndKeptAlone) {
    SpriteCache cache(kTile);
    cache.Store("small", Made(10, 10, 1));
    // 40 x 40 x 4 is 6400 bytes against a budget of 400. The newest entry stays even so, and
    // everything older goes.
    const Sprite& big = cache.Store("big", Made(40, 40, 2));
    EXPECT_EQ(big.texture->Width(), 40);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_NE(cache.Find("big"), nullptr);
    EXPECT_EQ(cache.Find("small"), nullptr);
}

TEST(SpriteCache, APictureStillDrawnElsewhereComesBackAsTheSameTexture) {
    SpriteCache cache(kTile);
    // Copying the sprite shares its texture, which therefore outlives the cache entry that "other"
    // pushes out.
    Sprite held = cache.Store("held", Made(10, 10, 1)); // a renderer keeps it
    cache.Store("other", Made(10, 10, 2));
    EXPECT_EQ(cache.Size(), 1u);
    const Sprite* again = cache.Find("held");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->texture, held.texture) << "no second copy of a picture in use";
    held = {};
    // Letting go of the outside copy is not enough if the lookup above put the picture back in the
    // cache; a new one has to take the budget.
    cache.Store("third", Made(10, 10, 3));
    EXPECT_EQ(cache.Find("held"), nullptr) << "nobody holds it: it is gone for good";
}

TEST(SpriteCache, ClearAndASmallerBudgetFreeThePictures) {
    SpriteCache cache(4 * kTile);
    for (char k : std::string("abcd"))
        cache.Store(std::string(1, k), Made(10, 10, static_cast<uint8_t>(k)));
    // The smaller budget acts at once, without waiting for another Store: of four pictures the two
    // newest, c and d, remain.
    cache.SetBudget(2 * kTile);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_NE(cache.Find("d"), nullptr);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
    EXPECT_EQ(cache.Find("d"), nullptr);
}

// Restores the engine caches' budgets however a test ends.
struct BudgetGuard {
    // The budgets are read when the guard is built, so it must be declared before a test changes
    // them.
    size_t pictures = Pictures::CacheBudget(), glyphs = Glyphs::CacheBudget();
    ~BudgetGuard() {
        Pictures::SetCacheBudget(pictures);
        Glyphs::SetCacheBudget(glyphs);
    }
};

TEST(SpriteCache, ProceduralPicturesMadeAgainAfterTheyWentHaveTheSamePixels) {
    BudgetGuard guard;
    Pictures::ClearCache();
    Pictures::SetCacheBudget(1);
    // Copies the image, since the cached picture is dropped by the next request and a reference
    // into it could not be relied on.
    const Image circle = Pictures::Circle(57).texture->Pixels();
    const Image shadow = Pictures::SoftShadow(90, 40, 12, 9).texture->Pixels();
    const Image star = Pictures::Star(5, 63, 0.4f).texture->Pixels();
    // Pushes the star out as well; without this the star would still be cached and not made again.
    Pictures::Gradient(32, 32, Color::RGBA8(10, 20, 30), Color::RGBA8(200, 100, 50));
    EXPECT_EQ(Pictures::CacheSize(), 1u);
    EXPECT_EQ(Pictures::Circle(57).texture->Pixels().Pixels(), circle.Pixels());
    EXPECT_EQ(Pictures::SoftShadow(90, 40, 12, 9).texture->Pixels().Pixels(), shadow.Pixels());
    EXPECT_EQ(Pictures::Star(5, 63, 0.4f).texture->Pixels().Pixels(), star.Pixels());
    // The border must come back with the pixels: 12 + 9 gives 21.
    EXPECT_EQ(Pictures::SoftShadow(90, 40, 12, 9).border.left, std::ceil(12.f + 9.f));
}

TEST(SpriteCache, EmojiAndIconsMadeAgainAfterTheyWentHaveTheSamePixels) {
    BudgetGuard guard;
    Glyphs::ClearCache();
    Glyphs::SetCacheBudget(1);
    const Image fox = Glyphs::Emoji("\U0001F98A").texture->Pixels();
    const Image flag = Glyphs::Flag("FR").texture->Pixels();
    const Image apple = Glyphs::Icon("apple", 96).texture->Pixels();
    Glyphs::Emoji("\U0001F34E");
    // 160,000 bytes is room for one 200 x 200 picture, although four were asked for.
    EXPECT_LE(Glyphs::CacheBytes(), 200u * 200 * 4);
    EXPECT_EQ(Glyphs::Emoji("\U0001F98A").texture->Pixels().Pixels(), fox.Pixels());
    EXPECT_EQ(Glyphs::Flag("FR").texture->Pixels().Pixels(), flag.Pixels());
    EXPECT_EQ(Glyphs::Icon("apple", 96).texture->Pixels().Pixels(), apple.Pixels());
}

} // namespace
