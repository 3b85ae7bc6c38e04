/*
 * Checks the scene's UI hub: its pooled tips and click effects, the saved lists of obtained items,
 * the black mask, and the passing of item events to the chapter manager. Tests call the hub, step
 * exact frames and read the children of its container transforms, where an active child is in use
 * and an inactive one waits in the pool. The hub stays through a chapter change, so the new
 * chapter's manager has to take over the item events while the hub's other listeners remain.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/headless/HeadlessInput.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "services/GameTipComponent.h"
#include "tests/flow/GameFlowFixture.h"
#include "util/VfxListener.h"

using namespace engine;

namespace {

class SceneUI : public flowtest::GameFlow {
protected:
    SceneUI() { Enter(2); }

    SceneUIManager& hub() const { return SceneUIManager::Instance(); }
    // Keeps the order of the children, which the tests rely on when they pick a tip by its
    // position in the result. Without `activeOnly` the count includes those waiting in the pool.
    std::vector<GameObject*> ChildrenOf(const Transform& parent, bool activeOnly) const {
        std::vector<GameObject*> children;
        for (Transform* child : parent.children())
            if (!activeOnly || child->gameObject().activeSelf()) children.push_back(&child->gameObject());
        return children;
    }
};

}  // namespace

TEST_F(SceneUI, TheSameTipTwiceShowsOneTipThatPulses) {
    hub().ShowGameTip("锁住了");
    Step();
    ASSERT_EQ(hub().onScreenTipCount(), 1);
    EXPECT_EQ(ChildrenOf(*hub().TipTrans, false).size(), 12u) << "the pool makes twelve tips at once";
    Advance(0.5);
    hub().ShowGameTip("锁住了");
    // The request matches the tip still on screen, so the count stays at 1 and the repeat shows
    // only in `clickCount` and the scale tween.
    EXPECT_EQ(hub().onScreenTipCount(), 1);
    EXPECT_EQ(ChildrenOf(*hub().TipTrans, true).size(), 1u);
    Step();
    GameTipComponent& tip = *ChildrenOf(*hub().TipTrans, true)[0]->GetComponent<GameTipComponent>();
    EXPECT_EQ(tip.clickCount, 1);
    ASSERT_TRUE(tip.scaleTweener);
    EXPECT_TRUE(tip.scaleTweener->IsActive()) << "pulsing";

    hub().ShowGameTip("门开了");
    EXPECT_EQ(hub().onScreenTipCount(), 2);
    const auto shown = ChildrenOf(*hub().TipTrans, true);
    ASSERT_EQ(shown.size(), 2u);
    // A different text takes a second tip, which appears at the container's own position although
    // the first is still up.
    EXPECT_LT(glm::distance(shown[1]->transform().position(), hub().TipTrans->position()), 1e-4f);
}

TEST_F(SceneUI, ATipRisesFadesAndGoesBackToThePool) {
    hub().ShowGameTip("锁住了");
    // Going back to the pool switches the tip off without destroying it, so this reference stays
    // valid to the end of the test.
    GameObject& tip = *ChildrenOf(*hub().TipTrans, true)[0];
    const Vector3 start = tip.transform().position();
    // Shown for 1 s, then it rises and fades for 1 s.
    Advance(1 + 1 - kFrame);
    // At 1.875 s the tip is still in use. The next frame reaches 2 s exactly and returns it, 1
    // unit higher and 0.15 to the side of where it started.
    EXPECT_TRUE(tip.activeSelf());
    EXPECT_EQ(hub().onScreenTipCount(), 1);
    Step();
    EXPECT_FALSE(tip.activeSelf());
    EXPECT_EQ(hub().onScreenTipCount(), 0);
    EXPECT_NEAR(tip.transform().position().y - start.y, 1, 1e-4);
    EXPECT_NEAR(tip.transform().position().x - start.x, 0.15, 1e-4);
    hub().ShowGameTip("锁住了");
    EXPECT_EQ(ChildrenOf(*hub().TipTrans, true)[0], &tip) << "the last tip returned is the next one used";
}

TEST_F(SceneUI, AFifthBumpIsTheLastThatPulses) {
    hub().ShowGameTip("锁住了");
    GameTipComponent& tip = *ChildrenOf(*hub().TipTrans, true)[0]->GetComponent<GameTipComponent>();
    // The first request shows the tip and is not counted, so five repeats bring `clickCount` to 5
    // and the one after the loop to 6.
    for (int i = 0; i < 5; ++i) hub().ShowGameTip("锁住了");
    ASSERT_TRUE(tip.scaleTweener);
    EXPECT_TRUE(tip.scaleTweener->IsActive()) << "the fifth request still pulses";
    hub().ShowGameTip("锁住了");
    EXPECT_EQ(tip.clickCount, 6);
    EXPECT_TRUE(!tip.scaleTweener || !tip.scaleTweener->IsActive()) << "the sixth request only kills the bump";
}

TEST_F(SceneUI, EveryTouchPlaysAClickEffectWhereItLands) {
    HeadlessInput input(*runtime);
    input.SetFrameTime(kFrame);
    // The tap lands 100 right of and 50 above (540, 960), which maps to the hub's origin, so the
    // effect's local position must be (100, 50).
    input.Tap(Vector2(540 + 100, 960 + 50));
    const auto all = ChildrenOf(*hub().clickEffectTrans, false);
    ASSERT_EQ(all.size(), 10u) << "the first click makes ten effects";
    const auto playing = ChildrenOf(*hub().clickEffectTrans, true);
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_NEAR(hub().point.x, 100, 1e-3);
    EXPECT_NEAR(hub().point.y, 50, 1e-3);
    EXPECT_LT(glm::distance(playing[0]->transform().localPosition(), Vector3(100, 50, 0)), 1e-3f);

    Advance(1);
    EXPECT_TRUE(ChildrenOf(*hub().clickEffectTrans, true).empty()) << "a finished effect goes back to the pool";
    // No frame passes between the calls, so no effect can finish: the first ten use up the pool
    // and the eleventh needs a new object.
    for (int i = 0; i < 11; ++i) hub().ShowClickEffect();
    EXPECT_EQ(ChildrenOf(*hub().clickEffectTrans, false).size(), 11u) << "an eleventh at once is made on demand";
}

TEST_F(SceneUI, AClickEffectThatOutlivesTheHubStillEnds) {
    HeadlessInput input(*runtime);
    input.SetFrameTime(kFrame);
    input.Tap(Vector2(540, 960));
    // The hub cannot be asked once it is destroyed, so the effects' parent is held separately, in
    // a `Ref` that can be tested for whether it still exists.
    Ref<Transform> effects(hub().clickEffectTrans.get());
    ASSERT_EQ(ChildrenOf(*effects, true).size(), 1u);
    GameObject::Destroy(&hub());
    Step();
    Advance(1);  // the effect stops after the hub that pooled it is gone
    ASSERT_TRUE(effects);
    EXPECT_TRUE(ChildrenOf(*effects, true).empty());
}

TEST_F(SceneUI, ObtainedItemsAreListedForGoodAndARepeatRewritesTheList) {
    bar().AddUIItem(12001, nullptr, true, false);
    EXPECT_EQ(Saved("UnlockedItemIdList"), "[12001]");
    bar().RemoveUIItem(12001, true);
    EXPECT_EQ(Saved("UnlockedItemIdList"), "[12001]") << "using an item up does not unlist it";

    // With the file removed, its return proves that a repeat writes the list again. The id is
    // still listed only once.
    std::filesystem::remove(SavePath("UnlockedItemIdList"));
    hub().SaveUnlockedItemId(12001);
    EXPECT_EQ(Saved("UnlockedItemIdList"), "[12001]");
    hub().SaveUnlockedInfoId(12003);
    hub().SaveUnlockedInfoId(12003);
    EXPECT_EQ(Saved("UnlockedInfoIdList"), "[12003]");

    // A new run on the same folder has to fill both lists from the saved records.
    Start();
    Enter(2);
    EXPECT_EQ(hub().UnlockedItemIdList, std::vector<int>{12001});
    EXPECT_EQ(hub().UnlockedInfoIdList, std::vector<int>{12003});
}

TEST_F(SceneUI, TheBlackMaskBlocksOnceDarkAndUnblocksAtOnceWhenClearing) {
    CanvasGroup& mask = *hub().BlackMask;
    hub().BlackMaskFade(1, 0.5f, Color::black());
    // Three of the four frames of the fade. The mask starts to block only on the fourth, when it
    // is fully dark, whereas clearing stops the blocking in the call itself.
    Advance(0.5 - kFrame);
    EXPECT_LT(mask.alpha(), 1);
    EXPECT_FALSE(mask.blocksRaycasts());
    Step();
    EXPECT_FLOAT_EQ(mask.alpha(), 1);
    EXPECT_TRUE(mask.blocksRaycasts());
    EXPECT_TRUE(mask.interactable());
    EXPECT_EQ(mask.gameObject().GetComponent<Image>()->color(), Color::black());

    hub().BlackMaskFade(0, 0.5f, Color::black());
    EXPECT_FALSE(mask.blocksRaycasts()) << "clearing unblocks at once";
    EXPECT_FALSE(mask.interactable());
    Advance(0.5 - kFrame);
    EXPECT_GT(mask.alpha(), 0);
    Step();
    EXPECT_FLOAT_EQ(mask.alpha(), 0);
}

TEST_F(SceneUI, ItemEventsReachOnlyTheRunningChaptersManager) {
    using flowtest::TestChapterManager;
    using Handled = TestChapterManager::Handled;
    // Pairs each event of the hub with the handler that must answer it. The names do not always
    // match: `OnDropSuccessItem`, for one, ends in `OnDropItem`.
    const std::pair<Event<int>*, const char*> events[] = {
        {&hub().OnGetItem, "OnGetItem"},          {&hub().OnShowItem, "OnShowItemInfo"},
        {&hub().OnHideItem, "OnHideItemInfo"},    {&hub().OnStartDragItem, "OnStartDragItem"},
        {&hub().OnEndDragItem, "OnEndDragItem"},  {&hub().OnCombineOverItem, "OnCombineOverItem"},
        {&hub().OnDropSuccessItem, "OnDropItem"},
    };
    // Raises every item event once and expects exactly the handler of `serial` to answer each.
    auto expectOnlyManager = [&](int serial, int firstId) {
        int id = firstId;
        for (const auto& [event, handler] : events) {
            SCOPED_TRACE(handler);
            // Emptied for each event, so comparing the whole list catches a missing answer, a
            // second one, and one from another manager.
            TestChapterManager::handled.clear();
            event->Invoke(id);
            EXPECT_EQ(TestChapterManager::handled, (std::vector<Handled>{{serial, handler, id}}));
            ++id;
        }
    };

    auto* guide = dynamic_cast<TestChapterManager*>(ScenesGlobalManager::currentSceneManager.get());
    ASSERT_NE(guide, nullptr);
    // Copied because the chapter change below destroys this manager, after which the pointer must
    // not be used.
    const int guideSerial = guide->serial;
    expectOnlyManager(guideSerial, 100);

    std::vector<int> seen;
    // Has no owner, so the end of a chapter gives no reason to remove it.
    hub().OnGetItem.AddListenerUnowned([&](int id) { seen.push_back(id); });
    TestChapterManager::handled.clear();
    bar().AddUIItem(12001, nullptr, false, false);
    EXPECT_EQ(seen, std::vector<int>{12001});
    EXPECT_EQ(TestChapterManager::handled, (std::vector<Handled>{{guideSerial, "OnGetItem", 12001}}));
    EXPECT_EQ(TestChapterManager::itemsAdded, std::vector<int>{12001});

    ScenesGlobalManager::LoadNextScene(false, nullptr);
    Advance(1);
    auto* chapter1 = dynamic_cast<TestChapterManager*>(ScenesGlobalManager::currentSceneManager.get());
    ASSERT_NE(chapter1, nullptr);
    ASSERT_NE(chapter1->serial, guideSerial);
    EXPECT_EQ(TestChapterManager::destroyed, std::vector<int>{guideSerial}) << "the guide chapter's manager is gone";
    expectOnlyManager(chapter1->serial, 200);
    // Raising `OnGetItem` by hand with 100 and 200 added nothing here; the list holds only the
    // item that went through the bar.
    EXPECT_EQ(TestChapterManager::itemsAdded, std::vector<int>{12001});
    // `OnGetItem` comes first in the table, so the second round raises it with 200. The 100 of the
    // first round came before this listener was added.
    EXPECT_EQ(seen, (std::vector<int>{12001, 200})) << "a listener of the hub's own stays";
}
