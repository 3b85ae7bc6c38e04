/*
 * Checks a pool that hands out cached instances and calls its factory when the cache is empty. The
 * constructor fills the cache, Allocate takes from it, and Recycle runs the optional reset action
 * and puts the instance back. CurCount tells how many instances are waiting, not how many are in
 * use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "util/SimpleObjectPool.h"

namespace {

struct Tip {
    int serial = 0;
    bool reset = false;
};

using TipPtr = std::shared_ptr<Tip>;

struct Factory {
    int made = 0;
    // The count rises before it is stored, so serials start at 1 and the 13th instance carries 13.
    TipPtr operator()() { return std::make_shared<Tip>(Tip{++made, false}); }
};

}  // namespace

TEST(SimpleObjectPool, PrefillsAndGrowsPastTheInitialCount) {
    // Shared with the lambda, so the test sees the count even if the pool keeps its own copy of
    // the function.
    auto factory = std::make_shared<Factory>();
    SimpleObjectPool<TipPtr> pool([factory] { return (*factory)(); }, nullptr, 12);
    EXPECT_EQ(pool.CurCount(), 12);
    EXPECT_EQ(factory->made, 12);
    std::vector<TipPtr> live;
    for (int i = 0; i < 12; ++i) live.push_back(pool.Allocate());
    EXPECT_EQ(pool.CurCount(), 0);
    EXPECT_EQ(factory->made, 12) << "the first twelve come from the cache";
    live.push_back(pool.Allocate());
    EXPECT_EQ(factory->made, 13) << "the 13th simultaneous allocation makes a new instance";
    EXPECT_EQ(live.back()->serial, 13);
}

TEST(SimpleObjectPool, HandsOutTheMostRecentlyReturnedInstanceFirst) {
    auto factory = std::make_shared<Factory>();
    SimpleObjectPool<TipPtr> pool([factory] { return (*factory)(); }, [](TipPtr t) { t->reset = true; }, 2);
    TipPtr a = pool.Allocate();
    TipPtr b = pool.Allocate();
    EXPECT_TRUE(pool.Recycle(a));
    EXPECT_TRUE(pool.Recycle(b));
    // The reset runs on return, not on the next Allocate: a is already reset while it waits in the
    // cache.
    EXPECT_TRUE(a->reset);
    EXPECT_EQ(pool.Allocate(), b);
    EXPECT_EQ(pool.Allocate(), a);
}

TEST(SimpleObjectPool, WithoutAResetActionRecycleOnlyCaches) {
    // With nothing made in advance, the first Allocate has to call the factory.
    SimpleObjectPool<TipPtr> pool([] { return std::make_shared<Tip>(); }, nullptr, 0);
    EXPECT_EQ(pool.CurCount(), 0);
    TipPtr tip = pool.Allocate();
    tip->serial = 99;
    pool.Recycle(tip);
    EXPECT_EQ(pool.CurCount(), 1);
    EXPECT_EQ(pool.Allocate()->serial, 99) << "state is kept as it came back";
}

TEST(SimpleObjectPool, ANegativeInitialCountMakesNothing) {
    int made = 0;
    SimpleObjectPool<int> pool([&made] { return ++made; }, nullptr, -3);
    EXPECT_EQ(pool.CurCount(), 0);
    EXPECT_EQ(made, 0);
}

TEST(SimpleObjectPool, AnInstanceReturnedTwiceIsCachedTwice) {
    SimpleObjectPool<int> pool([] { return 0; }, nullptr, 0);
    // The 5 never came from this pool. Recycle checks neither origin nor duplicates, so returning
    // an instance just once is up to the caller.
    pool.Recycle(5);
    pool.Recycle(5);
    EXPECT_EQ(pool.CurCount(), 2);
}
