#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/headless/HeadlessRuntime.h"
#include "flow/ScenesGlobalManager.h"
#include "items/ItemInteractTarget.h"
#include "persistence/DataManager.h"
#include "services/AdTipManager.h"
#include "tests/ContentFolder.h"

// The guide chapter's rows of the shipped tables, read against what content/STORY.md gives the
// guide: its items, its two conversations line by line, their speakers and portraits.

using namespace engine;

namespace {

constexpr int kGuideScene = 2;

class GuideTables : public ::testing::Test {
protected:
    GuideTables() { DataManager::Init(); }

    ShippedContent shipped;
    HeadlessRuntime runtime{shipped.Options()};
};

// What each guide item is for in the chapter's script.
struct GuideItem {
    int id;
    const char* interactType;
    const char* interactTarget;
};

const GuideItem kGuideItems[] = {
    {90001, "split", "90002"},          // the bag, cut open in the inspection panel
    {90002, "", ""},                    // the key, used on the archive door
    {90003, "combine", "90004=90005"},  // the torn certificate, mended with the tape
    {90004, "combine", "90003=90005"},  // the tape, which mends it the other way round too
    {90005, "", ""},                    // the mended certificate, hung in the frame
};

// The two conversations of the guide, each line in the order it plays.
struct GuideConversation {
    int first;
    std::vector<int> lines;
};

const GuideConversation kGuideConversations[] = {
    {100000, {100000, 100002, 100003, 100004, 100005}},                          // the opening
    {100001, {100001, 100011, 100012, 100013, 100014, 100015, 100016, 100017}},  // behind the door
};

// The guide's speakers: where each stands and the portraits drawn for it.
struct Speaker {
    const char* name;
    bool isLeft;
    std::set<std::string> portraits;
};

const Speaker kGuideSpeakers[] = {
    {"柳子霁", true, {"liuziji01", "liuziji02", "liuziji03"}},
    {"顾教授", false, {"gujiaoshou"}},
};

// The guide's lines are the rows from the opening's id on.
bool IsGuideLine(int id) { return id >= 100000; }

}  // namespace

TEST_F(GuideTables, EveryGuideItemHasItsRowWithANameADescriptionAndItsAction) {
    for (const GuideItem& expected : kGuideItems) {
        SCOPED_TRACE(expected.id);
        const ItemData* row = DataManager::FindItemDataByID(expected.id);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->Name.empty());
        EXPECT_FALSE(row->Info.empty());
        EXPECT_EQ(row->InteractType, expected.interactType);
        EXPECT_EQ(row->InteractTarget, expected.interactTarget);
        EXPECT_FALSE(row->IsAdTip) << "the tutorial keeps no item behind an advert";
        EXPECT_TRUE(row->DetailsTips.empty()) << "no details button in the tutorial's panel";
    }
}

TEST_F(GuideTables, TheBagSplitsIntoTheKeyAndBothHalvesMendTheCertificate) {
    const ItemData* bag = DataManager::FindItemDataByID(90001);
    ASSERT_NE(bag, nullptr);
    EXPECT_FALSE(bag->ButtonInfo.empty()) << "the split needs its button";
    EXPECT_EQ(ItemInteractTarget::SplitParts(bag->InteractTarget), (std::vector<int>{90002}));
    for (const auto& [shown, dragged] : {std::pair{90003, 90004}, std::pair{90004, 90003}}) {
        SCOPED_TRACE(shown);
        const ItemData* row = DataManager::FindItemDataByID(shown);
        ASSERT_NE(row, nullptr);
        const auto combinations = ItemInteractTarget::Combinations(row->InteractTarget);
        ASSERT_TRUE(combinations);
        ASSERT_EQ(combinations->size(), 1u);
        EXPECT_EQ(combinations->front().ingredientId, dragged);
        EXPECT_EQ(combinations->front().resultId, 90005);
    }
}

TEST_F(GuideTables, EachConversationPlaysItsLinesInOrderAndEnds) {
    for (const GuideConversation& conversation : kGuideConversations) {
        SCOPED_TRACE(conversation.first);
        std::vector<int> played;
        for (int id = conversation.first; id != 0 && played.size() <= DataManager::dialogDataList.size();) {
            const DialogData* row = DataManager::FindDialogDataByID(id);
            ASSERT_NE(row, nullptr) << "line " << id << " is missing";
            played.push_back(id);
            id = row->NextDialogID;
        }
        EXPECT_EQ(played, conversation.lines);
    }
}

TEST_F(GuideTables, EveryGuideLineBelongsToAConversationAndReachesItsEnd) {
    std::set<int> told;
    for (const GuideConversation& conversation : kGuideConversations)
        told.insert(conversation.lines.begin(), conversation.lines.end());
    for (const DialogData& row : DataManager::dialogDataList) {
        if (!IsGuideLine(row.DialogID)) continue;
        SCOPED_TRACE(row.DialogID);
        EXPECT_TRUE(told.contains(row.DialogID)) << "a guide line no conversation plays";
        std::set<int> seen;
        int id = row.DialogID;
        while (id != 0 && seen.insert(id).second) {
            const DialogData* line = DataManager::FindDialogDataByID(id);
            ASSERT_NE(line, nullptr) << "the chain breaks at " << id;
            id = line->NextDialogID;
        }
        EXPECT_EQ(id, 0) << "the chain loops back to " << id;
    }
}

TEST_F(GuideTables, EveryGuideLineHasItsSpeakerOnTheSpeakersSideWithOneOfItsPortraits) {
    for (const GuideConversation& conversation : kGuideConversations)
        for (int id : conversation.lines) {
            SCOPED_TRACE(id);
            const DialogData* line = DataManager::FindDialogDataByID(id);
            ASSERT_NE(line, nullptr);
            EXPECT_FALSE(line->Info.empty());
            const Speaker* speaker = nullptr;
            for (const Speaker& candidate : kGuideSpeakers)
                if (line->Name == candidate.name) speaker = &candidate;
            ASSERT_NE(speaker, nullptr) << "unknown speaker '" << line->Name << "'";
            EXPECT_EQ(line->IsLeft, speaker->isLeft);
            EXPECT_TRUE(speaker->portraits.contains(line->Portrait)) << "portrait '" << line->Portrait << "'";
        }
}

TEST_F(GuideTables, TheHintTableGivesTheGuideNoHint) {
    const int saved = ScenesGlobalManager::currentSceneIndex;
    ScenesGlobalManager::currentSceneIndex = kGuideScene;
    AdTipManager::Instance().LoadData();
    EXPECT_TRUE(AdTipManager::Instance().GetSceneTipDatas().empty())
        << "the guide teaches with the finger; a hint there would wait behind an advert";
    ScenesGlobalManager::currentSceneIndex = saved;
}
