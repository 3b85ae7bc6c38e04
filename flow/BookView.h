#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// A page-turning book of the scene UI (`SceneUIManager::Book`, `Book2`): an open book of pages from
// content, shown two at a time, the left and the right page of a spread. The right-hand page of the
// first spread is page 0 (its left side is the inside of the cover); `currentPage` is the right-hand
// page's index, so it steps by two: 0, 2, 4 ...
//
// A page turns by a tap on a page's outer edge (`nextEdge` turns forward, `previousEdge` back) or by
// a drag that starts there: the page follows the pointer, folding towards the spine and opening on
// the other side, and on release completes the turn when it has passed the spine, else falls back.
// A turn plays `turnSound` as the page lifts and raises `OnPageShown` once it has come down. One
// page turns at a time: a tap or drag during a turn, or past the first or last page, does nothing.
//
// `Show` opens the book where it was left (at page 0 the first time; an open book stays as it is)
// and takes taps at once, while it fades in. `Close` (its close button) is the player putting it
// away: it takes no more taps, fades out and then raises `OnClosed`. `Hide` takes it away at once
// without that event, for a chapter that clears the screen. A turn under way when the book goes is
// put back. Nothing is saved: the book opens at page 0 after a relaunch.
//
// The scene gives the pictures: `leftPage` and `rightPage` side by side, the spine between them;
// `turningRight` over the right page and `turningLeft` over the left one, each with its pivot on
// the spine, so that narrowing one draws the page folding about the spine.
class BookView : public engine::Component,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    static constexpr float kShowSeconds = 0.3f;

    // ---- set in the scene ----
    std::vector<engine::Ref<engine::Sprite>> pages;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> leftPage;
    engine::Ref<engine::Image> rightPage;
    engine::Ref<engine::Image> turningLeft;
    engine::Ref<engine::Image> turningRight;
    engine::Ref<engine::RectTransform> nextEdge;
    engine::Ref<engine::RectTransform> previousEdge;
    engine::Ref<engine::Button> closeButton;
    // A whole turn's length when tapped; a released drag finishes in its share of it.
    float turnSeconds = 0.6f;
    std::string turnSound = "c_纸张翻页";

    // The right-hand page's index (see above).
    int currentPage = 0;

    // The right-hand page's index once a turn has ended, and on Show.
    engine::Event<int> OnPageShown;
    engine::Event<> OnClosed;

    void Awake() override;

    void Show();
    void Close();
    void Hide();
    bool isShown() const;
    bool isTurning() const { return turn_ != Turn::None; }

    bool CanTurnNext() const;
    bool CanTurnPrevious() const;
    // A whole turn, as a tap gives it; false when no turn can start.
    bool TurnNext();
    bool TurnPrevious();

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    enum class Turn { None, Next, Previous };

    engine::Sprite* Page(int index) const;
    static void ShowPicture(engine::Image* image, engine::Sprite* sprite);
    void ShowSpread();
    bool BeginTurn(Turn turn);
    // Draws the turning page at `progress` of its way, 0 lifted from its side to 1 laid down.
    void ShowTurn(float progress);
    void PlayTo(float target);
    void EndTurn(bool turned);
    // Puts a turn that has not ended back where it started (the book closing under it).
    void StopTurn();
    // Fades the book's group to `alpha` over kShowSeconds, then runs `done`.
    void Fade(float alpha, std::function<void()> done);
    void StopFade();
    bool OnEdge(const engine::RectTransform* edge, const engine::PointerEventData& eventData) const;
    float DragProgress(const engine::PointerEventData& eventData) const;
    // A screen point's x in the right page's own coordinates.
    float LocalX(const engine::Vector2& screenPoint, const engine::PointerEventData& eventData) const;

    bool shown_ = false;
    Turn turn_ = Turn::None;
    float progress_ = 0;
    bool dragging_ = false;
    float dragStartX_ = 0;
    engine::Ref<engine::Tween> motion_;
    engine::Ref<engine::Tween> fade_;
};
