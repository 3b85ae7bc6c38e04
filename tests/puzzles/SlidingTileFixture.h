#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzles/PuzzleSolver.h"
#include "tests/puzzles/SlidingTileModel.h"

// The board of the sliding-tile fixture (tests/puzzles/content-tiles/): three by two tiles, children
// `Tile1` to `Tile5`, on cells `cellSize` apart. A tap on a tile plays it through the same model the
// solver searches (`SlidingTileModel`), so the solver's shortest solution, played as taps, solves
// the board. `layout` is the start, row by row from the top (0 the gap); `layoutText` shows the
// board as it stands ("123/450"), `solvedMark` appears when it is solved. Nothing is saved.
class SlidingTileFixture : public engine::Component, public engine::IPointerClickHandler {
public:
    using Model = SlidingTileModel<3, 2>;
    static constexpr float kSlideSeconds = 0.2f;

    std::vector<int> layout;
    float cellSize = 240;
    engine::Ref<engine::Text> layoutText;
    engine::Ref<engine::GameObject> solvedMark;

    Model::State state{};

    // A layout that is not the tiles 0 to 5 once each is refused: the board starts solved.
    static bool ReadLayout(const std::vector<int>& cells, Model::State& into) {
        std::vector<int> sorted = cells;
        std::sort(sorted.begin(), sorted.end());
        if (sorted != std::vector<int>{0, 1, 2, 3, 4, 5}) return false;
        for (int i = 0; i < Model::kCells; ++i) into[i] = static_cast<std::uint8_t>(cells[i]);
        return true;
    }

    void Awake() override {
        state = Model::Solved();
        if (!ReadLayout(layout, state)) engine::Log::Error(gameObject().name() + ": the layout is not tiles 0 to 5");
        for (int tile = 1; tile < Model::kCells; ++tile) {
            if (engine::Transform* child = transform().Find("Tile" + std::to_string(tile))) {
                tiles_[tile] = engine::Ref<engine::GameObject>(&child->gameObject());
            }
        }
        for (int cell = 0; cell < Model::kCells; ++cell) Place(state[cell], cell, false);
        ShowState();
    }

    void OnPointerClick(engine::PointerEventData& eventData) override {
        const int tile = TileAt(eventData.rawPointerPress.get());
        if (tile == 0 || model_.IsSolved(state)) return;
        std::optional<Model::State> after = model_.Apply(state, tile);
        if (!after) {
            engine::Log::Info("tile " + std::to_string(tile) + " cannot slide");
            return;
        }
        state = *after;
        const int cell = static_cast<int>(std::find(state.begin(), state.end(), tile) - state.begin());
        Place(tile, cell, true);
        ShowState();
        if (model_.IsSolved(state)) engine::Log::Info("tiles solved");
    }

private:
    int TileAt(const engine::GameObject* object) const {
        for (const auto& [tile, ref] : tiles_)
            if (ref.get() == object) return tile;
        return 0;
    }

    void Place(int tile, int cell, bool slide) {
        auto found = tiles_.find(tile);
        if (found == tiles_.end() || !found->second) return;
        engine::RectTransform* rect = found->second->transform().asRectTransform();
        if (!rect) return;
        const engine::Vector2 at{(cell % 3 - 1) * cellSize, (0.5f - cell / 3) * cellSize};
        if (slide) {
            engine::Tweens::AnchorPos(*rect, at, kSlideSeconds);
        } else {
            rect->SetAnchoredPosition(at);
        }
    }

    void ShowState() {
        std::string text;
        for (int cell = 0; cell < Model::kCells; ++cell) {
            if (cell == 3) text += '/';
            text += std::to_string(state[cell]);
        }
        if (layoutText) layoutText->SetText(text);
        if (solvedMark) solvedMark->SetActive(model_.IsSolved(state));
    }

    Model model_;
    std::map<int, engine::Ref<engine::GameObject>> tiles_;
};

inline void RegisterSlidingTileFixture() {
    engine::ComponentRegistry::Register<SlidingTileFixture>("SlidingTileFixture")
        .Field("layout", &SlidingTileFixture::layout)
        .Field("cellSize", &SlidingTileFixture::cellSize)
        .Field("layoutText", &SlidingTileFixture::layoutText)
        .Field("solvedMark", &SlidingTileFixture::solvedMark);
}
