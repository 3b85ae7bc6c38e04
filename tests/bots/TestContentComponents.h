/*
 * Calls the registration function of each test fixture in turn, so a test that plays scripts from
 * several content folders needs one call in place of thirteen. The function is inline because more
 * than one test source may include the header, and plain definitions would then clash when
 * linking.
 */
#pragma once

#include "tests/bots/ProbeComponents.h"
#include "tests/bots/fixture/FixtureComponentSettings.h"
#include "tests/dialogue/DialogueFixtureComponents.h"
#include "tests/flow/BookFixtureComponents.h"
#include "tests/flow/fixture/RoomsFixtureComponents.h"
#include "tests/items/DropFixtureComponents.h"
#include "tests/items/InspectFixtureComponents.h"
#include "tests/items/StatueFixtureComponents.h"
#include "tests/media/SettingsFixtureComponents.h"
#include "tests/puzzles/DialsFixtureChapter.h"
#include "tests/puzzles/SlidingTileFixture.h"
#include "tests/services/AdsFixtureComponents.h"
#include "tests/services/HintsFixtureComponents.h"

// The components that the test content folders (tests/**/content*) use beyond the game's own, for
// the tests that play those folders' scripts.
inline void RegisterTestContentComponents() {
    // Each fixture keeps its registration beside its own components; a new one needs its header
    // included above and its call added here.
    RegisterProbeComponents();
    RegisterFixtureComponentSettings();
    RegisterDialogueFixtureComponents();
    RegisterAdsFixtureComponents();
    RegisterBookFixtureComponents();
    RegisterSlidingTileFixture();
    RegisterDialsFixtureChapter();
    RegisterInspectFixtureComponents();
    RegisterDropFixtureComponents();
    RegisterHintsFixtureComponents();
    RegisterRoomsFixtureComponents();
    RegisterStatueFixtureComponents();
    RegisterSettingsFixtureComponents();
}
