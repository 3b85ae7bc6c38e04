/*
 * Checks how hint entries are built, shared between the whole list and the current chapter,
 * unlocked and saved. The fixture enters chapter 3 first, so the manager and the chapter's own
 * list exist before a test body runs. Tests then change an `unlock` flag, directly or by id, and
 * read it back through the other list, a new start or the saved text.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "services/AdTipManager.h"
#include "tests/flow/GameFlowFixture.h"

using namespace engine;

namespace {

class Hints : public flowtest::GameFlow {
protected:
    Hints() { Enter(3); }

    static std::vector<int> Ids(const std::vector<std::shared_ptr<AdTipManager::Data>>& list) {
        std::vector<int> ids;
        for (const auto& entry : list) ids.push_back(entry->tipData.TipId);
        return ids;
    }
};

}  // namespace

TEST_F(Hints, AFreshStateIsBuiltLockedFromTheTableAndSavedAtOnce) {
    // Only the beginning of the saved text is compared; the comma that ends it shows that another
    // entry follows.
    const std::optional<std::string> saved = Saved("AdTipManager");
    ASSERT_TRUE(saved);
    const std::string first =
        R"([{"tipData":{"TipId":101,"TipInfo":"看看桌子","TipImageName":"desk","TipEmojiName":"smile"},"unlock":false},)";
    EXPECT_EQ(saved->substr(0, first.size()), first);
    EXPECT_EQ(Ids(AdTipManager::Instance().tipDataList), (std::vector<int>{101, 102, 501}));
}

TEST_F(Hints, EachChapterTakesTheHintsOfItsNumberSharedWithTheWholeList) {
    SceneManagerBase& chapter = *ScenesGlobalManager::currentSceneManager;
    EXPECT_EQ(Ids(chapter.sceneTipList), (std::vector<int>{101, 102}));
    EXPECT_EQ(AdTipManager::Instance().GetUnlockAdTip()->tipData.TipId, 101);
    // With 101 unlocked, GetUnlockAdTip moves on to 102: it answers with a hint that is still
    // locked.
    chapter.sceneTipList[0]->unlock = true;
    EXPECT_TRUE(AdTipManager::Instance().tipDataList[0]->unlock) << "the same entry, not a copy";
    EXPECT_EQ(AdTipManager::Instance().GetUnlockAdTip()->tipData.TipId, 102);
}

TEST_F(Hints, UnlockingByIdSavesAndAnUnknownIdIsIgnored) {
    LogCapture log;
    AdTipManager::Instance().UnlockTipById(102);
    EXPECT_TRUE(log.Contains("102解锁"));
    // Starting and entering again makes the flags below come from the save, not from memory.
    Start();
    Enter(3);
    EXPECT_TRUE(AdTipManager::Instance().tipDataList[1]->unlock) << "the unlock was saved";
    EXPECT_FALSE(AdTipManager::Instance().tipDataList[0]->unlock);

    const std::optional<std::string> before = Saved("AdTipManager");
    log.lines.clear();
    AdTipManager::Instance().UnlockTipById(999);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(Saved("AdTipManager"), before);
}

TEST_F(Hints, TheStateIsSavedUnderAFixedNameWhateverTheObjectIsCalled) {
    AdTipManager& hints = AdTipManager::Instance();
    hints.UnlockTipById(102);
    hints.gameObject().SetName("Hints");  // content renamed in a later version
    hints.LoadData();
    ASSERT_EQ(hints.tipDataList.size(), 3u);
    EXPECT_TRUE(hints.tipDataList[1]->unlock) << "the unlock survives the new object name";
    // This second unlock saves under the new object name. The save must then hold two unlocked
    // hints, 102 from before the rename and 101 from now.
    hints.UnlockTipById(101);
    EXPECT_FALSE(Saved("Hints"));
    const std::string saved = Saved("AdTipManager").value_or("");
    size_t unlocked = 0;
    for (size_t at = saved.find(R"("unlock":true)"); at != std::string::npos;
         at = saved.find(R"("unlock":true)", at + 1))
        ++unlocked;
    EXPECT_EQ(unlocked, 2u);
}
