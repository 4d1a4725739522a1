/*
 * Tests the static PlayerPrefs calls, which act on whichever PrefStore is current. Creating a
 * store makes it current and destroying it brings back the one before, so the tests steer
 * PlayerPrefs purely through store lifetimes. They compare its results with the store's own, and
 * then check what happens when no store is alive.
 */
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/PrefStore.h"

using namespace engine;

TEST(PlayerPrefs, UsesTheMostRecentLiveStore) {
    // Needs a process with no live store; one left over from another test would break the checks
    // for nullptr.
    ASSERT_EQ(PrefStore::Current(), nullptr);
    auto first = PrefStore::InMemory();
    EXPECT_EQ(PrefStore::Current(), first.get());
    PlayerPrefs::SetInt("n", 1);
    {
        auto second = PrefStore::InMemory();
        EXPECT_EQ(PrefStore::Current(), second.get());
        PlayerPrefs::SetInt("n", 2);
        EXPECT_EQ(second->GetInt("n"), 2);
    }
    // The second store is gone: the first one is current again, untouched by the second.
    EXPECT_EQ(PrefStore::Current(), first.get());
    // Still 1: the write of 2 went to the second store alone.
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 1);
    first.reset();
    EXPECT_EQ(PrefStore::Current(), nullptr);
}

TEST(PlayerPrefs, ForwardsEveryOperation) {
    auto store = PrefStore::InMemory();
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 1.5f);
    PlayerPrefs::SetString("s", "abc");
    EXPECT_EQ(store->GetInt("i"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "abc");
    EXPECT_EQ(PlayerPrefs::GetInt("none", 8), 8);
    EXPECT_EQ(PlayerPrefs::GetFloat("none", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("none", "d"), "d");
    EXPECT_TRUE(PlayerPrefs::HasKey("s"));
    PlayerPrefs::DeleteKey("s");
    EXPECT_FALSE(store->HasKey("s"));
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(store->Size(), 0u);
}

TEST(PlayerPrefs, WithoutAStoreReadsGiveDefaultsAndWritesWarnOnce) {
    ASSERT_EQ(PrefStore::Current(), nullptr);
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("k", 4), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 2.f), 2.f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "x"), "x");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::SetString("k", "v");
    PlayerPrefs::DeleteKey("k");
    EXPECT_FALSE(PlayerPrefs::Save());
    // Eight calls were made without a store, yet only one line was logged.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no preference store", LogLevel::Warning));

    // Once a store came and went, a new absence is reported again.
    PrefStore::InMemory()->SetInt("k", 1);
    PlayerPrefs::SetInt("k", 2);
    // The temporary store above died at the end of its statement without any PlayerPrefs call
    // reaching it, so the absence is not reported again. In the block below a call does reach a
    // live store, and the next write without one adds the second line.
    EXPECT_EQ(log.Lines().size(), 1u);
    {
        auto store = PrefStore::InMemory();
        PlayerPrefs::SetInt("k", 2);
    }
    PlayerPrefs::SetInt("k", 3);
    EXPECT_EQ(log.Lines().size(), 2u);
}
