/*
 * Checks tweens on UI, render and material values against a headless runtime whose clock moves
 * only when a test steps it. A table pairs a function that starts a tween with the values expected
 * half-way and at the end, and one test runs every row. The remaining tests cover a named material
 * float, killing by target, and the death of a component during its fade.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {

// Each UI and render kind: start it on a fresh object, read the animated value half-way (linear
// ease) and at the end.
struct KindCase {
    const char* name;
    // Adds the component, starts a one-second tween on it and returns a reader. The reader holds a
    // reference to the component, so the object must live until the last read.
    std::function<std::function<float()>(GameObject&)> start;
    float halfway;
    float end;
};

const KindCase kKinds[] = {
    {"canvas group alpha",
     [](GameObject& go) -> std::function<float()> {
         auto& g = go.AddComponent<CanvasGroup>();
         g.SetAlpha(0);
         Tweens::Fade(g, 1, 1).SetEase(Ease::Linear);
         return [&g] { return g.alpha(); };
     },
     0.5f, 1},
    {"image alpha keeps its colour",
     [](GameObject& go) -> std::function<float()> {
         auto& image = go.AddComponent<Image>();
         image.SetColor({0.2f, 0.4f, 0.6f, 1});
         Tweens::Fade(image, 0, 1).SetEase(Ease::Linear);
         // Folds two checks into one number: if the fade disturbs red, 100 is added and the
         // comparison with 0.5 or 0 fails.
         return [&image] { return image.color().a + (image.color().r == 0.2f ? 0.0f : 100.0f); };
     },
     0.5f, 0},
    {"sprite alpha",
     [](GameObject& go) -> std::function<float()> {
         auto& sprite = go.AddComponent<SpriteRenderer>();
         Tweens::Fade(sprite, 0, 1).SetEase(Ease::Linear);
         return [&sprite] { return sprite.color().a; };
     },
     0.5f, 0},
    {"sprite colour",
     [](GameObject& go) -> std::function<float()> {
         auto& sprite = go.AddComponent<SpriteRenderer>();
         Tweens::ColorTo(sprite, {0.5f, 0.5f, 0.5f, 1}, 1).SetEase(Ease::Linear);
         // The expected 0.75 is half-way from a fresh sprite's white, 1, to 0.5.
         return [&sprite] { return sprite.color().g; };
     },
     0.75f, 0.5f},
    {"anchored x",
     [](GameObject& go) -> std::function<float()> {
         auto& rect = go.AddComponent<RectTransform>();
         Tweens::AnchorPosX(rect, -300, 1).SetEase(Ease::Linear);
         // Adding y catches a tween that moves the wrong axis too: y should stay 0, so the sum
         // equals x.
         return [&rect] { return rect.anchoredPosition().x + rect.anchoredPosition().y; };
     },
     -150, -300},
    {"rect size",
     [](GameObject& go) -> std::function<float()> {
         auto& rect = go.AddComponent<RectTransform>();
         rect.SetSizeDelta({0, 0});
         Tweens::SizeDelta(rect, {0, 1000}, 1).SetEase(Ease::Linear);
         return [&rect] { return rect.sizeDelta().y; };
     },
     500, 1000},
    {"camera size",
     [](GameObject& go) -> std::function<float()> {
         auto& camera = go.AddComponent<Camera>();
         camera.SetOrthographicSize(7.5f);
         Tweens::OrthoSize(camera, 0.85f, 1).SetEase(Ease::Linear);
         return [&camera] { return camera.orthographicSize(); };
     },
     (7.5f + 0.85f) / 2, 0.85f},
};

class DataTweenTest : public ::testing::Test {
protected:
    HeadlessRuntime rt;
};

}  // namespace

// Rows run one after another in the same runtime. Two half-second steps finish each tween before
// the next object is made.
TEST_F(DataTweenTest, EachKindAnimatesItsValue) {
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        GameObject& go = GameObject::Create(kind.name);
        auto read = kind.start(go);
        rt.Step(0.5);
        EXPECT_NEAR(read(), kind.halfway, 1e-4f) << "created between frames, so the next frame counts whole";
        rt.Step(0.5);
        EXPECT_NEAR(read(), kind.end, 1e-6f);
    }
}

TEST_F(DataTweenTest, MaterialFloatByName) {
    Material material("Custom/Dissolve");
    material.SetFloat("_dissolve", 1);
    bool done = false;
    Tweens::Float(material, "_dissolve", 0, 2).OnComplete([&] { done = true; });
    // Goes one sixtieth of a second past the two-second duration, so the tween has finished and
    // been dropped before the checks.
    rt.Advance(2.0 + 1.0 / 60);
    EXPECT_FLOAT_EQ(material.GetFloat("_dissolve"), 0);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Tweens::IsTweening(&material));
}

TEST_F(DataTweenTest, KillingByTargetStopsTheFadeWithoutCompleting) {
    GameObject& panel = GameObject::Create("panel");
    auto& group = panel.AddComponent<CanvasGroup>();
    bool completed = false;
    Tweens::Fade(group, 0, 1).OnComplete([&] { completed = true; });
    rt.Advance(0.5);
    // Kill returns how many tweens it ended. The alpha is read after it and must not move during
    // the following second.
    EXPECT_EQ(Tweens::Kill(&group), 1);
    const float stopped = group.alpha();
    rt.Advance(1);
    EXPECT_FLOAT_EQ(group.alpha(), stopped);
    EXPECT_FALSE(completed);
}

TEST_F(DataTweenTest, AFadeDiesWithItsComponent) {
    GameObject& tip = GameObject::Create("tip");
    auto& group = tip.AddComponent<CanvasGroup>();
    bool completed = false;
    // The Ref outlives the tween on purpose: it must read as null after the component is gone, and
    // the completion callback must not have run.
    Ref<Tween> fade(Tweens::Fade(group, 0, 1).OnComplete([&] { completed = true; }));
    rt.Advance(0.2);
    GameObject::Destroy(&tip);
    rt.Advance(2);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(fade);
}
