/*
 * Runs an open book of pages: fading it in and out, and turning one page by tap or drag. Both
 * gestures go through BeginTurn, which lays out the pictures, then ShowTurn, which draws a moment
 * of the turn, PlayTo, which animates the rest, and EndTurn, which settles on a spread. turn_ is
 * the lock that keeps a second turn out, and currentPage moves only in EndTurn, so a turn cut
 * short needs nothing undone but the pictures.
 */
#include "flow/BookView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransformUtility.h"
#include "media/PlaySingleAudio.h"
#include "util/HandyMethods.h"

namespace {

// How far a page grows towards the viewer at the top of its turn, and how dark its face gets
// while it is edge-on: together they read as a page lifting and curling over.
constexpr float kLift = 0.06f;
constexpr float kShade = 0.45f;
// The shadow the turning page casts on the page it uncovers, then on the page it comes down on.
constexpr float kShadow = 0.3f;
constexpr float kPi = 3.14159265f;

}  // namespace

void BookView::Awake() {
    if (!canvasGroup) canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    if (closeButton) closeButton->onClick.AddListener(*this, [this] { Close(); });
    ShowSpread();
}

// An index outside the book gives null, which callers rely on: the first spread asks for page -1
// and so gets an empty left side.
engine::Sprite* BookView::Page(int index) const {
    if (index < 0 || index >= static_cast<int>(pages.size())) return nullptr;
    return pages[index].get();
}

// A null sprite hides the whole object, so an absent page leaves its side empty instead of a blank
// rectangle.
void BookView::ShowPicture(engine::Image* image, engine::Sprite* sprite) {
    if (!image) return;
    image->SetSprite(sprite);
    image->gameObject().SetActive(sprite != nullptr);
}

// Rebuilds the resting picture from currentPage alone, clearing the tint, scale and visibility
// that ShowTurn leaves behind.
void BookView::ShowSpread() {
    ShowPicture(leftPage.get(), Page(currentPage - 1));
    ShowPicture(rightPage.get(), Page(currentPage));
    for (engine::Image* page : {leftPage.get(), rightPage.get()}) {
        if (page) page->SetColor(engine::Color::white());
    }
    for (engine::Image* turning : {turningLeft.get(), turningRight.get()}) {
        if (!turning) continue;
        turning->transform().SetLocalScale({1, 1, 1});
        turning->SetColor(engine::Color::white());
        turning->gameObject().SetActive(false);
    }
}

bool BookView::isShown() const { return shown_; }

// With 4 pages, the spread at 2 can still turn (3 < 4), to one with page 3 on the left and an
// empty right side; there 5 < 4 fails.
bool BookView::CanTurnNext() const { return currentPage + 1 < static_cast<int>(pages.size()); }

// Going back also needs a picture on the page that would come down on the right; going forward
// checks only the index.
bool BookView::CanTurnPrevious() const { return currentPage >= 2 && Page(currentPage - 2) != nullptr; }

void BookView::Show() {
    if (shown_) return;
    // A book still fading away fades back in from where it is, without a blink; one put away
    // starts unseen.
    const bool fadingAway = static_cast<bool>(fade_);
    // fadingAway has to be read before this, since StopFade clears fade_. The closing fade must go
    // because it ends by deactivating the object and raising OnClosed.
    StopFade();
    gameObject().SetActive(true);
    if (!fadingAway && canvasGroup) canvasGroup->SetAlpha(0);
    shown_ = true;
    ShowSpread();
    Fade(1, [] {});
    OnPageShown.Invoke(currentPage);
}

// shown_ drops before the fade starts, so BeginTurn refuses turns while the book fades, and a
// second Close does nothing. Without a canvas group OnClosed is raised inside this call.
void BookView::Close() {
    if (!shown_) return;
    StopTurn();
    StopFade();
    shown_ = false;
    Fade(0, [this] {
        gameObject().SetActive(false);
        OnClosed.Invoke();
    });
}

void BookView::Hide() {
    StopTurn();
    StopFade();
    shown_ = false;
    gameObject().SetActive(false);
}

// The book takes taps as soon as it starts to appear, and none from when it starts to go.
void BookView::Fade(float alpha, std::function<void()> done) {
    // With nothing to fade, the end state is reached at once and no tween is kept.
    if (!canvasGroup) {
        done();
        return;
    }
    Common::HandyMethods::SetCanvasGroup(*canvasGroup, std::nullopt, alpha > 0, alpha > 0);
    // Starting from the present alpha lets a fade be reversed midway: reopened at 0.4, the book is
    // at 0.4 + 0.6 * 0.5 = 0.7 halfway through.
    const float from = canvasGroup->alpha();
    engine::Tween& fade = engine::Tweens::Virtual(*this, kShowSeconds, [this, from, alpha](float t) {
        if (canvasGroup) canvasGroup->SetAlpha(from + (alpha - from) * t);
    });
    fade.SetEase(engine::Ease::Linear).OnComplete([this, done = std::move(done)] {
        // Cleared before done runs: an OnClosed listener may call Show, which reads fade_ and
        // stores a new fade in it.
        fade_ = nullptr;
        done();
    });
    fade_ = engine::Ref<engine::Tween>(&fade);
}

void BookView::StopFade() {
    if (fade_) fade_->Kill();
    fade_ = nullptr;
}

// Clearing dragging_ makes the rest of a held drag do nothing, and EndTurn(false) restores the
// spread without raising OnPageShown.
void BookView::StopTurn() {
    if (turn_ == Turn::None) return;
    if (motion_) motion_->Kill();
    motion_ = nullptr;
    dragging_ = false;
    EndTurn(false);
}

bool BookView::BeginTurn(Turn turn) {
    if (turn_ != Turn::None || !shown_) return false;
    if (turn == Turn::Next ? !CanTurnNext() : !CanTurnPrevious()) return false;
    turn_ = turn;
    if (turn == Turn::Next) {
        // The right page lifts; the next spread's right page lies under it, and its back comes
        // down on the left.
        ShowPicture(rightPage.get(), Page(currentPage + 2));
        ShowPicture(turningRight.get(), Page(currentPage));
        ShowPicture(turningLeft.get(), Page(currentPage + 1));
    } else {
        // Going back from currentPage 4, page 3 lifts off the left, page 1 lies under it, and page
        // 2 comes down over page 4 on the right. From currentPage 2 the index is -1, so the left
        // side is left empty.
        ShowPicture(leftPage.get(), Page(currentPage - 3));
        ShowPicture(turningLeft.get(), Page(currentPage - 1));
        ShowPicture(turningRight.get(), Page(currentPage - 2));
    }
    // ShowPicture has just activated both turning images; drawing progress 0 hides the landing one
    // again before the turn moves.
    ShowTurn(0);
    if (PlaySingleAudio::instance) PlaySingleAudio::instance->IsPlaySingleAudio(turnSound, 1);
    return true;
}

void BookView::ShowTurn(float progress) {
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    engine::Image* lifted = turn_ == Turn::Next ? turningRight.get() : turningLeft.get();
    engine::Image* landing = turn_ == Turn::Next ? turningLeft.get() : turningRight.get();
    const bool firstHalf = progress_ < 0.5f;
    // Edge-on at the spine halfway: the face narrows to nothing, then the back opens out.
    const float open = firstHalf ? 1 - 2 * progress_ : 2 * progress_ - 1;
    // At progress 0.25, open is 0.5, shade 1 - 0.45 * 0.5 = 0.775 and lift about 1.04; at 0.5 the
    // page has no width, shade is 0.55 and lift 1.06.
    const float shade = 1 - kShade * (1 - open);
    const float lift = 1 + kLift * std::sin(kPi * progress_);
    if (lifted) lifted->gameObject().SetActive(firstHalf && lifted->sprite());
    if (landing) landing->gameObject().SetActive(!firstHalf && landing->sprite());
    engine::Image* moving = firstHalf ? lifted : landing;
    if (moving) {
        moving->transform().SetLocalScale({open, lift, 1});
        moving->SetColor(engine::Color(shade, shade, shade, 1));
    }
    // The page lying under the moving one: uncovered in the first half, covered in the second.
    engine::Image* lifting = turn_ == Turn::Next ? rightPage.get() : leftPage.get();
    engine::Image* under = firstHalf ? lifting : (turn_ == Turn::Next ? leftPage.get() : rightPage.get());
    engine::Image* other = under == leftPage.get() ? rightPage.get() : leftPage.get();
    // The shadow is 0.7 when the moving page lies flat and fades to 1 (none) when it is edge-on,
    // so it can change sides halfway without a visible jump. At the end ShowSpread brings the page
    // back to white.
    const float shadow = 1 - kShadow * open;
    if (under) under->SetColor(engine::Color(shadow, shadow, shadow, 1));
    if (other) other->SetColor(engine::Color::white());
}

// Moves from the present progress at the pace of a whole turn: released at 0.7 and going to 1, the
// page takes 0.6 * 0.3 = 0.18 s with the default turnSeconds.
void BookView::PlayTo(float target) {
    const float from = progress_;
    const float seconds = turnSeconds * std::abs(target - from);
    // A drag that already reached its target, or a turnSeconds of 0, ends the turn within this
    // call.
    if (seconds <= 0) {
        ShowTurn(target);
        EndTurn(target >= 1);
        return;
    }
    engine::Tween& motion = engine::Tweens::Virtual(*this, seconds, [this, from, target](float t) {
        ShowTurn(from + (target - from) * t);
    });
    motion.SetEase(engine::Ease::InOutSine).OnComplete([this, target] {
        // Cleared before EndTurn, whose OnPageShown listeners may start another turn and store its
        // tween here.
        motion_ = nullptr;
        EndTurn(target >= 1);
    });
    motion_ = engine::Ref<engine::Tween>(&motion);
}

// The lock is released and the new spread drawn before the event, so a listener sees a book at
// rest and may turn it again.
void BookView::EndTurn(bool turned) {
    const Turn ended = turn_;
    turn_ = Turn::None;
    if (turned) currentPage += ended == Turn::Next ? 2 : -2;
    ShowSpread();
    if (turned) OnPageShown.Invoke(currentPage);
}

bool BookView::TurnNext() {
    if (!BeginTurn(Turn::Next)) return false;
    PlayTo(1);
    return true;
}

bool BookView::TurnPrevious() {
    if (!BeginTurn(Turn::Previous)) return false;
    PlayTo(1);
    return true;
}

// Tests where the press began, not where the pointer is now, so a drag counts by its starting
// point. An inactive edge never matches.
bool BookView::OnEdge(const engine::RectTransform* edge, const engine::PointerEventData& eventData) const {
    if (!edge || !edge->gameObject().activeInHierarchy()) return false;
    return engine::RectTransformUtility::RectangleContainsScreenPoint(*edge, eventData.pressPosition,
                                                                      eventData.pressEventCamera.get());
}

void BookView::OnPointerClick(engine::PointerEventData& eventData) {
    if (turn_ != Turn::None) return;
    if (OnEdge(nextEdge.get(), eventData)) {
        TurnNext();
    } else if (OnEdge(previousEdge.get(), eventData)) {
        TurnPrevious();
    }
}

// Needs rightPage; OnBeginDrag checks it before any drag starts.
float BookView::LocalX(const engine::Vector2& screenPoint, const engine::PointerEventData& eventData) const {
    engine::Vector2 local{0, 0};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rightPage->rectTransform(), screenPoint,
                                                                     eventData.pressEventCamera.get(), local);
    return local.x;
}

void BookView::OnBeginDrag(engine::PointerEventData& eventData) {
    if (!rightPage || turn_ != Turn::None) return;
    Turn turn = Turn::None;
    if (OnEdge(nextEdge.get(), eventData)) turn = Turn::Next;
    if (turn == Turn::None && OnEdge(previousEdge.get(), eventData)) turn = Turn::Previous;
    if (turn == Turn::None || !BeginTurn(turn)) return;
    // BeginTurn has set turn_, and dragStartX_ must be set next: DragProgress reads both.
    dragging_ = true;
    dragStartX_ = LocalX(eventData.pressPosition, eventData);
    ShowTurn(DragProgress(eventData));
}

// The page is laid down when the pointer reaches the outer edge of the other page.
float BookView::DragProgress(const engine::PointerEventData& eventData) const {
    const engine::Rect page = rightPage->rectTransform().rect();
    const float spine = page.xMin();
    const float x = LocalX(eventData.position, eventData);
    // With the right page spanning 0 to 400, a forward turn lands at -400. Pressed at 380, the way
    // is -780, and a pointer at -10 gives -390 / -780 = 0.5. Going back, both signs flip and the
    // landing is at 800.
    const float landing = turn_ == Turn::Next ? spine - page.width : spine + page.width;
    const float way = landing - dragStartX_;
    // A press almost on the landing point leaves no distance to divide by, so the page counts as
    // laid down.
    if (std::abs(way) < 1) return 1;
    return std::clamp((x - dragStartX_) / way, 0.0f, 1.0f);
}

void BookView::OnDrag(engine::PointerEventData& eventData) {
    if (dragging_) ShowTurn(DragProgress(eventData));
}

// The release position is drawn first, so the choice between finishing and falling back uses the
// latest progress_; exactly 0.5 finishes.
void BookView::OnEndDrag(engine::PointerEventData& eventData) {
    if (!dragging_) return;
    dragging_ = false;
    ShowTurn(DragProgress(eventData));
    PlayTo(progress_ >= 0.5f ? 1 : 0);
}
