/*
 * Turns the scene's visible components into one recorded batch and paints that batch between a
 * background and the letterbox bars. Record works out the matrices and clips for the frame, sends
 * each item of the draw list to the method for its kind, and returns a signature that tells
 * whether the picture changed. Those methods read the matrices, clips and time that Record has
 * just stored, so they belong inside it. Submit paints what the last Record left behind and can be
 * skipped when the signature is the same.
 */
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/sdl/PlaceholderLook.h"
#include "engine/sdl/SdlTextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

namespace engine {

namespace {

constexpr int kParticleDots = 12;
// Dot size and spread are in world units, so the camera scales them like everything else in the
// scene.
constexpr float kParticleDotSize = 0.12f;
constexpr float kParticleSpread = 1.0f;
// A world text of font size 0 is drawn at this size; characterSize * fontSize / 10 world units per line.
constexpr int kTextMeshDefaultSize = 13;

Color Tint(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The colour of what is drawn with `effect`: its alpha and shade applied.
Color Shaded(Color color, const SdlSpriteEffect& effect) {
    color.r *= effect.shade();
    color.g *= effect.shade();
    color.b *= effect.shade();
    color.a *= effect.alpha();
    return color;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The output outside `design`: up to four black bars (above, below, left, right).
std::vector<SDL_Rect> BarsAround(const std::optional<SDL_Rect>& design, const Letterbox& fit) {
    if (!design) return {};
    // The output size is rebuilt from the viewport, taking the margins on both sides as equal: x
    // 420 and width 1080 give 1920.
    const int width = static_cast<int>(std::lround(fit.viewport().x * 2 + fit.viewport().width));
    const int height = static_cast<int>(std::lround(fit.viewport().y * 2 + fit.viewport().height));
    const SDL_Rect& d = *design;
    // The upper and lower bars span the full width and the side bars only the height of the
    // design, so none overlap.
    std::vector<SDL_Rect> bars = {{0, 0, width, d.y},
                                  {0, d.y + d.h, width, height - d.y - d.h},
                                  {0, d.y, d.x, d.h},
                                  {d.x + d.w, d.y, width - d.x - d.w, d.h}};
    // Sides without a margin give bars of no size, which are dropped; a perfect fit leaves the
    // list empty.
    std::erase_if(bars, [](const SDL_Rect& bar) { return bar.w <= 0 || bar.h <= 0; });
    return bars;
}

SDL_Color ToSdlColor(const Color& color) {
    const auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255); };
    // The background is opaque whatever alpha the camera's colour has.
    return {channel(color.r), channel(color.g), channel(color.b), 255};
}

Color MaterialTint(const Material* material, const MaterialPropertyBlock* block) {
    // A colour set on the one renderer wins over its shared material; white, the last resort,
    // leaves the other tints unchanged.
    if (block && block->HasColor("_Color")) return block->GetColor("_Color");
    if (!material) return Color::white();
    for (const auto& [name, value] : material->colors())
        if (name == "_Color") return value;
    return Color::white();
}

std::optional<SDL_Rect> Intersect(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    // No value means unclipped, while a rect of zero size means nothing shows. The two must stay
    // apart, so clips that do not meet return an empty rect and not nullopt.
    if (!a) return b;
    if (!b) return a;
    SDL_Rect result{0, 0, 0, 0};
    if (!SDL_IntersectRect(&*a, &*b, &result)) return SDL_Rect{0, 0, 0, 0};
    return result;
}

bool IsAncestorOrSelf(const Transform& ancestor, const Transform* node) {
    for (; node; node = node->parent())
        if (node == &ancestor) return true;
    return false;
}

// Swapping the ends mirrors the picture within the same quad, so the geometry stays as it is.
UvRect Flipped(UvRect uv, bool flipX, bool flipY) {
    if (flipX) std::swap(uv.u0, uv.u1);
    if (flipY) std::swap(uv.v0, uv.v1);
    return uv;
}

// Angles are in degrees from the positive x axis, counter-clockwise when positive, as
// SdlPainter::Sector expects them.
struct Sweep {
    Vector2 centre;
    float start;
    float sweep;
};

// Centre and directions of a radial fill, from Image's fill origins.
Sweep RadialSweep(const Image& image, const Rect& r) {
    // The origin indexes the arrays below, so it must be from 0 to 3.
    const int origin = image.fillOrigin();
    const bool clockwise = image.fillClockwise();
    const float amount = image.fillAmount();
    // A full circle starts at the bottom for origin 0, then right, top and left: -90, 0, 90 and
    // 180 degrees.
    float total = 360, start = -90 + 90.0f * static_cast<float>(origin);
    Vector2 centre = r.center();
    if (image.fillMethod() == Image::FillMethod::Radial90) {
        // The order of the corners matches the start angles: origin 0 is the lower left corner,
        // whose clockwise quarter runs from 90 down to 0 degrees.
        const std::array<Vector2, 4> corners = {r.min(), Vector2(r.xMin(), r.yMax()), r.max(),
                                                Vector2(r.xMax(), r.yMin())};
        centre = corners[origin];
        total = 90;
        start = 90 - 90.0f * static_cast<float>(origin);
    } else if (image.fillMethod() == Image::FillMethod::Radial180) {
        // Midpoints of the sides: origin 0 is the bottom, whose clockwise half turn runs from 180
        // over the top to 0 degrees.
        const std::array<Vector2, 4> edges = {Vector2(r.center().x, r.yMin()), Vector2(r.xMin(), r.center().y),
                                              Vector2(r.center().x, r.yMax()), Vector2(r.xMax(), r.center().y)};
        centre = edges[origin];
        total = 180;
        start = 180 - 90.0f * static_cast<float>(origin);
    }
    if (clockwise) return {centre, start, -total * amount};
    // Counter-clockwise fills grow from the other end of the same arc (a full circle starts at the origin).
    const float ccwStart = total == 360 ? start : start - total;
    return {centre, ccwStart, total * amount};
}

}  // namespace

// The painter keeps a reference to the font cache, so both share one set of rendered lines and the
// cache must live as long as the painter.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontPath, std::string fallbackFontPath,
                         std::string rasterFolder)
    : renderer_(renderer),
      textures_(renderer, std::move(rasterFolder)),
      fonts_(renderer, std::move(fontPath), std::move(fallbackFontPath)),
      painter_(renderer, fonts_) {}

void SdlRenderer::Draw(Runtime& runtime, const Letterbox& fit) {
    Record(runtime, fit);
    Submit();
}

uint64_t SdlRenderer::Record(Runtime& runtime, const Letterbox& fit) {
    // One time for the whole frame: effects, trails and the caret all read this value.
    time_ = runtime.time();
    painter_.BeginFrame(time_);
    // Pictures are rasterised at the design size, and twice it where the window shows more pixels.
    textures_.SetRasterScale(fit.scale() > 1 ? 2 : 1);
    painter_.SetClip(std::nullopt);

    const Rect& view = fit.viewport();
    // Design coordinates start at the lower left and grow upwards, output pixels at the upper left
    // and downwards. At scale 0.5 with the viewport at x 100, 540 by 960, (0, 0) goes to (100,
    // 960) and (1080, 1920) to (640, 0).
    screenToOutput_ = glm::scale(glm::translate(Matrix4(1.0f), Vector3(view.x, view.y + view.height, 0)),
                                 Vector3(fit.scale(), -fit.scale(), 1));
    screenClip_ = ProjectedRect(screenToOutput_, {0, 0, fit.designSize().x, fit.designSize().y});
    bars_ = BarsAround(screenClip_, fit);

    Camera* camera = Camera::main();
    Matrix4 worldToView(1.0f);
    const Rect pixels = camera ? camera->pixelRect() : Rect{};
    // Without a camera, or with one of zero size, the scale below would divide by zero. World
    // items are then skipped, but overlay ones are still drawn.
    const bool cameraDraws = camera && camera->orthographicSize() != 0 && pixels.width > 0 && pixels.height > 0;
    // Otherwise the last frame's background would stay when the camera goes away.
    background_.reset();
    if (cameraDraws) {
        const Transform& eye = camera->transform();
        // Only the position and rotation count: a scale on the camera's object does not zoom the
        // view.
        worldToView = glm::inverse(glm::translate(Matrix4(1.0f), eye.position()) * glm::mat4_cast(eye.rotation()));
        // Puts the middle of the view at the middle of the camera's pixel rect and stretches its
        // half extents to fill it: 1080 pixels and a half width of 5.4 make 100 pixels per world
        // unit.
        const Matrix4 viewToScreen = glm::scale(glm::translate(Matrix4(1.0f), Vector3(pixels.center(), 0)),
                                                Vector3(pixels.width / (2 * camera->halfWidth()),
                                                        pixels.height / (2 * camera->halfHeight()), 1));
        worldToOutput_ = screenToOutput_ * viewToScreen * worldToView;
        viewDirection_ = eye.forward();
        cameraClip_ = Intersect(screenClip_, ProjectedRect(screenToOutput_, pixels));
        if (cameraClip_) background_ = Background{*cameraClip_, ToSdlColor(camera->backgroundColor())};
    }

    drawList_.Collect(runtime, worldToView);
    for (const SdlDrawItem& item : drawList_.items()) {
        if (!item.overlay && !cameraDraws) continue;
        // Set anew for each item, because DrawGraphic may have narrowed the clip for a masked
        // graphic before it.
        ClipTo(item.overlay ? screenClip_ : cameraClip_);
        DrawItem(item);
    }
    // Recording is closed before the draw calls are counted and the signature is taken.
    painter_.Flush();
    lastDrawCalls_ = painter_.batch().drawCalls();
    // Only what this frame did not use goes, so the recorded textures stay valid until Submit.
    textures_.EndFrame();
    fonts_.EndFrame();
    return Signature(fit);
}

uint64_t SdlRenderer::Signature(const Letterbox& fit) const {
    const auto mix = SdlGeometryBatch::Mix;
    // SdlPlatform::Render skips drawing when this value is unchanged, so whatever affects the
    // picture must be mixed in, including what Submit paints outside the batch.
    uint64_t signature = painter_.batch().Signature();
    // New or changed pictures can take the address of old ones: any upload makes a new frame.
    signature = mix(signature, textures_.uploads());
    signature = mix(signature, fonts_.uploads());
    // Sizes count in 64ths of a pixel, so a change of less than a pixel still shows; the width
    // fills the upper half and the height the lower.
    signature = mix(signature, static_cast<uint64_t>(fit.viewport().width * 64) << 32 |
                                   static_cast<uint32_t>(fit.viewport().height * 64));
    if (background_) {
        const SDL_Rect& r = background_->area;
        const SDL_Color& c = background_->color;
        // Each of the four numbers is shifted to its own 16 bits, so swapping two of them gives
        // another value.
        signature = mix(signature, static_cast<uint64_t>(r.x) << 48 ^ static_cast<uint64_t>(r.y) << 32 ^
                                       static_cast<uint64_t>(r.w) << 16 ^ static_cast<uint64_t>(r.h));
        signature = mix(signature, static_cast<uint64_t>(c.r) << 16 | c.g << 8 | c.b);
    }
    return signature;
}

void SdlRenderer::Submit() {
    // A clip left from earlier drawing would cut the background fill.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (background_) {
        const SDL_Color& c = background_->color;
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(renderer_, &background_->area);
    }
    painter_.batch().Submit();
    // The bars go last: ClipTo lets drawing spill outside the design area and relies on them to
    // cover it.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (!bars_.empty()) SDL_RenderFillRects(renderer_, bars_.data(), static_cast<int>(bars_.size()));
}

void SdlRenderer::ClipTo(const std::optional<SDL_Rect>& clip) {
    // The design area needs no clip rect: the bars are painted over whatever spills into them. Some
    // GL drivers (Mesa's, offscreen) keep memory for every clip change, so clips are kept for masks.
    const std::optional<SDL_Rect> inside = Intersect(clip, screenClip_);
    // A clip as large as the design or larger counts as none, while a smaller mask is kept. The
    // rects are only read once both are known to exist.
    const bool coversDesign = clip && screenClip_ && SameRect(*inside, *screenClip_);
    painter_.SetClip(coversDesign ? std::nullopt : clip);
}

// The methods cast the component by static_cast, so the kind set in the draw list has to match its
// real type.
void SdlRenderer::DrawItem(const SdlDrawItem& item) {
    switch (item.kind) {
        case SdlDrawItem::Kind::Sprite:
            return DrawSprite(*item.component);
        case SdlDrawItem::Kind::Mesh:
            return DrawMesh(*item.component);
        case SdlDrawItem::Kind::Graphic:
            return DrawGraphic(static_cast<Graphic&>(*item.component));
        case SdlDrawItem::Kind::Line:
            return DrawLine(*item.component);
        case SdlDrawItem::Kind::Trail:
            return DrawTrail(*item.component);
        case SdlDrawItem::Kind::Particles:
            return DrawParticles(*item.component);
        case SdlDrawItem::Kind::TextMesh:
            return DrawTextMesh(*item.component);
    }
}

SdlSpriteEffect SdlRenderer::EffectOf(const Material* material, const MaterialPropertyBlock* block) const {
    return SdlSpriteEffect::Of(material, block, time_);
}

// Used for the screen, camera and mask areas alike; the result is in whole output pixels.
std::optional<SDL_Rect> SdlRenderer::ProjectedRect(const Matrix4& toOutput, const Rect& local) const {
    std::array<Vector2, 4> c;
    const std::array<Vector2, 4> corners = {local.min(), Vector2(local.xMin(), local.yMax()), local.max(),
                                            Vector2(local.xMax(), local.yMin())};
    // In order: lower left, upper left, upper right, lower right. The checks below compare
    // neighbours by these places.
    for (size_t i = 0; i < 4; ++i) c[i] = Vector2(toOutput * Vector4(corners[i], 0, 1));
    const auto near = [](float a, float b) { return std::fabs(a - b) < 0.5f; };
    // Upright means the left and right sides stay vertical, which also holds when mirrored; a
    // quarter turn makes them horizontal. Half a pixel of slack absorbs rounding in the matrices.
    const bool upright = near(c[0].x, c[1].x) && near(c[2].x, c[3].x) && near(c[0].y, c[3].y) && near(c[1].y, c[2].y);
    const bool quarter = near(c[0].y, c[1].y) && near(c[2].y, c[3].y) && near(c[0].x, c[3].x) && near(c[1].x, c[2].x);
    if (!upright && !quarter) return std::nullopt;  // a turned clip cannot be a clip rect: left unclipped
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // The edges are rounded, not the size, so areas that touch keep touching: 10.4 to 20.6 becomes
    // left 10 and width 11.
    const int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
    return SDL_Rect{left, top, static_cast<int>(std::lround(x1)) - left, static_cast<int>(std::lround(y1)) - top};
}

std::optional<SDL_Rect> SdlRenderer::ClipFor(Graphic& graphic) const {
    Canvas* canvas = graphic.canvas();
    // Must choose the same space as DrawGraphic, or masks and graphics would land in different
    // places.
    const bool overlay = !canvas || GraphicRaycaster::EventCameraOf(canvas->rootCanvas()) == nullptr;
    const Matrix4& base = overlay ? screenToOutput_ : worldToOutput_;
    std::optional<SDL_Rect> clip;
    const Transform* graphicTransform = &graphic.transform();
    // Walks from the graphic up to the root and narrows the clip at each enabled mask, so nested
    // masks combine. No mask on the way leaves the result without a value.
    for (const Transform* node = graphicTransform; node; node = node->parent()) {
        const GameObject& object = node->gameObject();
        const RectTransform* clipRect = nullptr;
        if (const RectMask2D* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled())
            clipRect = dynamic_cast<const RectTransform*>(node);
        if (const ScrollRect* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
            // A scroll rect that names no viewport clips to its own rect.
            const RectTransform* view =
                scroll->viewport() ? scroll->viewport() : dynamic_cast<const RectTransform*>(node);
            // Only what lies under the viewport is clipped; scrollbars placed beside it keep
            // showing.
            if (view && IsAncestorOrSelf(*view, graphicTransform))
                clip = Intersect(clip, ProjectedRect(base * view->localToWorldMatrix(), view->rect()));
        }
        if (clipRect) clip = Intersect(clip, ProjectedRect(base * clipRect->localToWorldMatrix(), clipRect->rect()));
    }
    return clip;
}

void SdlRenderer::DrawSpriteQuad(Sprite& sprite, const Matrix4& toOutput, const Rect& local, const Color& color,
                                 bool flipX, bool flipY, const std::string& name, const SdlSpriteEffect& effect) {
    Texture2D* texture = sprite.texture();
    SDL_Texture* picture = texture ? textures_.Find(*texture) : nullptr;
    // No picture, whether the sprite has no texture or the cache finds none, gives a labelled
    // placeholder that still moves with the effect.
    if (!picture) return painter_.Placeholder(effect.Wobbled(toOutput, local), local, name, color.a);
    // A sprite may be one part of a larger sheet, so its pixel rect is turned into fractions of
    // the whole texture.
    const UvRect uv =
        UvRect::FromPixels(sprite.rect(), static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    effect.Draw(painter_.batch(), toOutput, local, picture, Flipped(uv, flipX, flipY), color);
}

void SdlRenderer::DrawSprite(Component& component) {
    auto& renderer = static_cast<SpriteRenderer&>(component);
    Sprite* sprite = renderer.sprite();
    if (!sprite) return;
    const SdlSpriteEffect effect = EffectOf(renderer.sharedMaterial(), &renderer.propertyBlock());
    // The renderer's colour and the material's tint multiply, and the effect's shade and alpha
    // come on top.
    const Color color =
        Shaded(Tint(renderer.color(), MaterialTint(renderer.sharedMaterial(), &renderer.propertyBlock())), effect);
    const Matrix4 toOutput = worldToOutput_ * renderer.transform().localToWorldMatrix();
    DrawSpriteQuad(*sprite, toOutput, renderer.localBounds(), color, renderer.flipX(), renderer.flipY(),
                   renderer.gameObject().name(), effect);
}

void SdlRenderer::DrawMesh(Component& component) {
    auto& renderer = static_cast<MeshRenderer&>(component);
    const Material* material = renderer.sharedMaterial();
    const SdlSpriteEffect effect = EffectOf(material, &renderer.propertyBlock());
    const Color color = Shaded(MaterialTint(material, &renderer.propertyBlock()), effect);
    Texture2D* texture = material ? material->mainTexture() : nullptr;
    const Matrix4 toOutput = worldToOutput_ * renderer.transform().localToWorldMatrix();
    // A mesh is drawn as the flat rect of its bounds with the whole picture on it. A missing
    // picture is passed on as null, without a placeholder.
    effect.Draw(painter_.batch(), toOutput, renderer.bounds(), texture ? textures_.Find(*texture) : nullptr, {}, color);
}

void SdlRenderer::DrawGraphic(Graphic& graphic) {
    Canvas* canvas = graphic.canvas();
    // Reads the canvas without a check, unlike ClipFor, so a graphic in the draw list must belong
    // to one.
    const bool overlay = GraphicRaycaster::EventCameraOf(canvas->rootCanvas()) == nullptr;
    // Record has already set the clip of the screen or camera; it is replaced only when a mask
    // narrows it.
    if (auto clip = ClipFor(graphic)) ClipTo(Intersect(clip, overlay ? screenClip_ : cameraClip_));
    const SdlSpriteEffect effect = EffectOf(graphic.material(), nullptr);
    Color color =
        Shaded(Tint(Tint(graphic.color(), graphic.tint()), MaterialTint(graphic.material(), nullptr)), effect);
    // Groups fade everything below them, so their alpha multiplies the graphic's own.
    color.a *= CanvasGroup::EffectiveAlpha(graphic.gameObject());
    const Rect local = graphic.rectTransform().rect();
    const Matrix4 toOutput = (overlay ? screenToOutput_ : worldToOutput_) * graphic.transform().localToWorldMatrix();

    if (auto* image = dynamic_cast<Image*>(&graphic)) return DrawImage(*image, toOutput, local, color, effect);
    if (auto* raw = dynamic_cast<RawImage*>(&graphic)) {
        Texture2D* texture = raw->texture();
        SDL_Texture* picture = texture ? textures_.Find(*texture) : nullptr;
        // A texture that cannot be found gets the placeholder, while a raw image that has none set
        // goes on with a null picture.
        if (texture && !picture)
            return painter_.Placeholder(effect.Wobbled(toOutput, local), local, graphic.gameObject().name(), color.a);
        const Rect& r = raw->uvRect();
        // The uv rect counts upwards and SDL's rows downwards: y 0 with height 0.5, the lower
        // half, becomes v 0.5 to 1.
        return effect.Draw(painter_.batch(), toOutput, local, picture, {r.xMin(), 1 - r.yMax(), r.xMax(), 1 - r.yMin()},
                           color);
    }
    if (auto* text = dynamic_cast<Text*>(&graphic)) {
        TextStyle style;
        style.fontSize = static_cast<float>(text->fontSize());
        style.alignment = text->alignment();
        style.lineSpacing = text->lineSpacing();
        const InputField* field = InputField::focused();
        // Only the text of the focused input field gets the caret.
        style.caret = field && field->textComponent() == text;
        // Tags are removed only for rich text; elsewhere they are shown as typed.
        painter_.Text(toOutput, local, text->richText() ? SdlTextLayout::StripMarkup(text->text()) : text->text(),
                      style, color);
    }
}

void SdlRenderer::DrawImage(Image& image, const Matrix4& toOutput, const Rect& local, const Color& color,
                            const SdlSpriteEffect& effect) {
    Sprite* sprite = image.activeSprite();
    Texture2D* texture = sprite ? sprite->texture() : nullptr;
    SDL_Texture* picture = texture ? textures_.Find(*texture) : nullptr;
    const bool filled = image.type() == Image::Type::Filled;
    Color tint = color;
    UvRect uv;
    if (sprite && !picture) {
        // A whole image without its picture becomes a placeholder. A partly filled one uses the
        // placeholder's flat colour, so a bar or dial still shows how full it is.
        if (!filled || image.fillAmount() >= 1)
            return painter_.Placeholder(effect.Wobbled(toOutput, local), local, image.gameObject().name(), color.a);
        tint = PlaceholderLook::FillColor(image.gameObject().name());
        tint.a = color.a;
    } else if (picture) {
        uv = UvRect::FromPixels(sprite->rect(), static_cast<float>(texture->width()),
                                static_cast<float>(texture->height()));
    }
    // With no sprite at all, the picture is null and the graphic's own colour is what remains.
    if (!filled) return effect.Draw(painter_.batch(), toOutput, local, picture, uv, tint);

    // Filled images go straight to the painter, so of the effect they keep only the shade and
    // alpha already in the colour.
    const float amount = image.fillAmount();
    if (amount <= 0) return;
    Rect part = local;
    switch (image.fillMethod()) {
        case Image::FillMethod::Horizontal:
            // The rect and its texture range shrink together, so the picture is uncovered and not
            // squeezed: 200 wide at 0.25 draws 50 with a quarter of u.
            part.width *= amount;
            if (image.fillOrigin() == 1) {
                // Origin 1 fills from the right: the part moves to that end and u0 follows, for a
                // full picture to 0.75 at amount 0.25.
                part.x = local.xMax() - part.width;
                uv.u0 = uv.u1 - (uv.u1 - uv.u0) * amount;
            } else {
                uv.u1 = uv.u0 + (uv.u1 - uv.u0) * amount;
            }
            return painter_.Quad(toOutput, part, picture, uv, tint);
        case Image::FillMethod::Vertical:
            part.height *= amount;
            if (image.fillOrigin() == 1) {
                part.y = local.yMax() - part.height;
                // Origin 1 fills from the top, where v0 lies, so v0 stays and v1 moves.
                uv.v1 = uv.v0 + (uv.v1 - uv.v0) * amount;
            } else {
                // Filling from the bottom keeps v1 and moves v0: for a full picture at 0.25, v
                // runs from 0.75 to 1.
                uv.v0 = uv.v1 + (uv.v0 - uv.v1) * amount;
            }
            return painter_.Quad(toOutput, part, picture, uv, tint);
        default: {
            // The remaining methods are radial. The full rect goes along, as Sector cuts the part
            // out itself.
            const Sweep sweep = RadialSweep(image, local);
            return painter_.Sector(toOutput, local, picture, uv, tint, sweep.centre, sweep.start, sweep.sweep);
        }
    }
}

void SdlRenderer::DrawLine(Component& component) {
    auto& line = static_cast<LineRenderer&>(component);
    // A copy, since points in the object's space are moved to world space in place and the
    // component must keep its own.
    std::vector<Vector3> points = line.positions();
    if (points.size() < 2) return;
    if (!line.useWorldSpace())
        for (Vector3& p : points) p = Vector3(line.transform().localToWorldMatrix() * Vector4(p, 1));
    const Material* material = line.sharedMaterial();
    Color color = MaterialTint(material, &line.propertyBlock());
    color = Shaded(color, EffectOf(material, &line.propertyBlock()));
    Texture2D* texture = material ? material->mainTexture() : nullptr;
    // One colour is enough for the whole line, because Strip repeats the last one.
    painter_.Strip(worldToOutput_, points, viewDirection_, line.startWidth(), line.endWidth(),
                   texture ? textures_.Find(*texture) : nullptr, {color});
}

void SdlRenderer::DrawTrail(Component& component) {
    auto& trail = static_cast<TrailRenderer&>(component);
    const auto& recorded = trail.points();
    if (recorded.empty()) return;
    const Material* material = trail.sharedMaterial();
    const Color tint = MaterialTint(material, &trail.propertyBlock());
    // From the head (the object) back to the oldest point, fading with age.
    std::vector<Vector3> points{trail.transform().position()};
    std::vector<Color> colors{tint};
    // The records are read from the back, so the start width belongs to the head and the end width
    // to the oldest point.
    for (auto it = recorded.rbegin(); it != recorded.rend(); ++it) {
        points.push_back(it->position);
        const float age = static_cast<float>(time_ - it->stamp);
        Color c = tint;
        // Alpha falls evenly with age: with a trail time of 2, a point 0.5 old keeps 0.75 of it. A
        // trail time of zero makes the recorded points invisible.
        c.a *= trail.time() > 0 ? std::clamp(1 - age / trail.time(), 0.0f, 1.0f) : 0.0f;
        colors.push_back(c);
    }
    painter_.Strip(worldToOutput_, points, viewDirection_, trail.startWidth(), trail.endWidth(), nullptr, colors);
}

// Stands in for a particle simulation: a ring of dots spreads from the object and fades over one
// cycle, worked out from the system's time alone, with nothing kept between frames.
void SdlRenderer::DrawParticles(Component& component) {
    auto& particles = static_cast<ParticleSystem&>(component);
    const float cycle = particles.duration() + particles.startLifetime();
    // A cycle of no length counts as finished, which also avoids dividing by zero.
    float progress = cycle > 0 ? particles.time() / cycle : 1;
    // Looping systems start over after each cycle. Others stay at 1, where alpha is 0 and the
    // painter drops the dots.
    if (particles.loop() || particles.prewarm()) progress = std::fmod(progress, 1.0f);
    progress = std::clamp(progress, 0.0f, 1.0f);
    const Vector3 centre = particles.transform().position();
    // Each effect scatters its dots in its own stable directions.
    const uint32_t seed = PlaceholderLook::Hash(particles.gameObject().name());
    const Color color(1, 0.95f, 0.75f, 1 - progress);
    for (int i = 0; i < kParticleDots; ++i) {
        // The dots are evenly spaced, and the seed turns the whole ring by less than the gap
        // between two of them.
        const float angle =
            glm::two_pi<float>() * (static_cast<float>(i) + static_cast<float>(seed % 97) / 97) / kParticleDots;
        // Two bits of the seed per dot choose one of four lengths, from 0.6 to 1 times the spread.
        const float reach = kParticleSpread * progress * (0.6f + 0.4f * static_cast<float>((seed >> (i % 16)) & 3) / 3);
        const Vector3 at = centre + Vector3(std::cos(angle), std::sin(angle), 0) * reach;
        // Only the position of the object is used, so its rotation and scale do not affect the
        // dots.
        const Matrix4 toOutput = worldToOutput_ * glm::translate(Matrix4(1.0f), at);
        const float half = kParticleDotSize / 2;
        painter_.Solid(toOutput, {-half, -half, kParticleDotSize, kParticleDotSize}, color);
    }
}

void SdlRenderer::DrawTextMesh(Component& component) {
    auto& mesh = static_cast<TextMesh&>(component);
    if (mesh.text().empty()) return;
    const Matrix4 toOutput = worldToOutput_ * mesh.transform().localToWorldMatrix();
    const float ppu = SdlPainter::PixelsPerUnit(toOutput);
    // Size in world units: a character size of 1 with font size 0 falls back to 13 and gives 1.3.
    const float size =
        mesh.characterSize() * static_cast<float>(mesh.fontSize() > 0 ? mesh.fontSize() : kTextMeshDefaultSize) / 10;
    const int pixelSize = static_cast<int>(std::lround(size * ppu));
    // Also ends the method when the matrix has no width, before anything is divided by the pixels
    // per unit.
    if (pixelSize < 1) return;
    // A limit of 0 turns wrapping off, so only the text's own line breaks count.
    const std::vector<std::string>& lines = fonts_.Layout(mesh.text(), pixelSize, 0);
    float widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, fonts_.Measure(line, pixelSize));
    // The block is measured at the pixel size Text will work out again from the same font size, so
    // the rect fits the drawn lines.
    const Vector2 block(widest / ppu, static_cast<float>(fonts_.LineSkip(pixelSize) * lines.size()) / ppu);
    const Vector2 anchor = AnchorPoint(mesh.anchor());
    TextStyle style;
    style.fontSize = size;
    style.alignment = mesh.anchor();
    // The rect is exactly as wide as the widest line, and rounding could otherwise break it.
    style.wrap = false;
    // Places the block so that its anchor falls on the object's origin: a block of 4 by 2 anchored
    // in the middle starts at (-2, -1).
    painter_.Text(toOutput, {-anchor.x * block.x, -anchor.y * block.y, block.x, block.y}, mesh.text(), style,
                  mesh.color());
}

SDL_Surface* SdlRenderer::ReadPixels() const {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return nullptr;
    // The format of the surface and of the read below must agree, as SDL writes straight into the
    // surface's memory.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels, surface->pitch) != 0) {
        // The surface passes to the caller only on success; after a failed read it is freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool SdlRenderer::SavePng(const std::string& path) const {
    SDL_Surface* surface = ReadPixels();
    const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    // Covers a failed read as well as a failed write, and takes SDL's message before another SDL
    // call can replace it.
    if (!saved) Log::Error("cannot save the picture \"" + path + "\": " + SDL_GetError());
    // SDL accepts null here, so the failed read needs no branch of its own.
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine
