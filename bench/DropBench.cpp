#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bots/GameProbe.h"
#include "bots/PlaySession.h"
#include "engine/core/GameObject.h"
#include "items/DropItem.h"
#include "tests/TempDir.h"
#include "tests/bots/TestContentComponents.h"

namespace {

using engine::Vector2;

// The drop room fixture: the key picked up in the room and used on the door.
constexpr const char* kContent = ESCAPE_SOURCE_DIR "/tests/items/content-drop";
constexpr int kDragMoves = 12;
constexpr double kDragSeconds = 0.2;

Vector2 PointOf(const std::string& name) {
    const engine::GameObject* object = GameProbe::Find(name);
    const std::optional<Vector2> point = object ? GameProbe::ScreenPointOf(*object) : std::nullopt;
    return point.value_or(Vector2{-1, -1});
}

// A fresh install of the fixture, launched and settled, untimed.
struct FreshRoom {
    TempDir data{"bench"};
    PlaySession session{[this] {
        PlaySessionOptions options;
        options.dataDir = data.path();
        options.contentDir = kContent;
        return options;
    }()};
    FreshRoom() { session.Advance(1); }
};

// Picking up an item and using it on a target, as the player does it: a tap on the key (it leaves
// the room for the bar: the pick-up, the bar and the list of picked items are saved), then the key's
// slot pulled up out of the bar and released over the door (the drop target takes it, the door
// opens, its hint unlocks: the bar, the door and the hints are saved) up to the end of the slot's
// drag. Timed are the frames that carry the two gestures; the trail's flight between them is not.
void PickUpAndUseOnTarget(benchmark::State& state) {
    RegisterTestContentComponents();
    std::optional<FreshRoom> fresh;
    for (auto _ : state) {
        state.PauseTiming();
        // The last room goes untimed too.
        fresh.reset();
        FreshRoom& room = fresh.emplace();
        const Vector2 key = PointOf("Key");
        const Vector2 door = PointOf("Door");
        state.ResumeTiming();
        room.session.input().Tap(key);
        state.PauseTiming();
        room.session.Advance(1);
        const Vector2 slot = PointOf("UIItem-12101");
        state.ResumeTiming();
        room.session.input().DragPath({slot, door}, kDragSeconds, kDragMoves);
        state.PauseTiming();
        const engine::GameObject* target = GameProbe::Find("Door");
        const auto* drop = target ? target->GetComponent<Game::ClickItem::DropItem>() : nullptr;
        if (!drop || !drop->dropOver()) state.SkipWithError("the door did not take the key");
        state.ResumeTiming();
    }
}

// The same frames and gestures on empty floor: what the frames and the pointer path cost without
// the pick-up, the drop and their saves.
void SameGesturesOnNothing(benchmark::State& state) {
    RegisterTestContentComponents();
    const Vector2 nowhere{540, 1500};
    const Vector2 elsewhere{540, 900};
    std::optional<FreshRoom> fresh;
    for (auto _ : state) {
        state.PauseTiming();
        fresh.reset();
        FreshRoom& room = fresh.emplace();
        state.ResumeTiming();
        room.session.input().Tap(nowhere);
        state.PauseTiming();
        room.session.Advance(1);
        state.ResumeTiming();
        room.session.input().DragPath({nowhere, elsewhere}, kDragSeconds, kDragMoves);
    }
}

}  // namespace

BENCHMARK(PickUpAndUseOnTarget)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(SameGesturesOnNothing)->Unit(benchmark::kMicrosecond)->UseRealTime();
