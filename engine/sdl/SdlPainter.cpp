/*
 * Turns rects, pie sectors, ribbons and text into coloured, textured vertices in output pixels and
 * hands them to one geometry batch. Callers describe shapes in local units with a matrix; only
 * Strip takes world points. Solid shapes, text lines and placeholders all end in Quad, while
 * Sector and Strip build their own vertices. Text and Placeholder work out sizes in output pixels
 * and divide by PixelsPerUnit to get back to local units. BeginFrame must come first in a frame,
 * since it empties the batch and sets the time the caret blinks by.
 */
#include "engine/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/PlaceholderLook.h"
#include "engine/sdl/SdlFontCache.h"

namespace engine {

namespace {

// Outline and caret thickness are in output pixels and are divided by the pixels per unit, so they
// look the same at every scale.
constexpr float kOutlinePixels = 3;
constexpr float kCaretPixels = 2;
constexpr int kMaxLabelPixels = 28;
constexpr int kMinLabelPixels = 8;

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(const Color& color) { return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}; }

// Where the ray from `centre` in direction `d` leaves `rect`.
Vector2 RayExit(const Rect& rect, const Vector2& centre, const Vector2& d) {
    // The smallest t among the sides the ray heads for is the first one it meets. A component of
    // almost zero is skipped, as it would divide by zero and never reach that side.
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (rect.xMax() - centre.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (rect.xMin() - centre.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (rect.yMax() - centre.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (rect.yMin() - centre.y) / d.y);
    // A centre outside the rect can give a negative t; it is raised to 0, which returns the centre
    // itself.
    return centre + d * std::max(t, 0.0f);
}

}  // namespace

UvRect UvRect::FromPixels(const Rect& rect, float width, float height) {
    // A picture without a size gives the default, the whole picture. Otherwise rows are turned
    // over: pixel rows 0 to 50 of a picture 200 high become v0 = 0.75 and v1 = 1.
    if (width <= 0 || height <= 0) return {};
    return {rect.xMin() / width, 1 - rect.yMax() / height, rect.xMax() / width, 1 - rect.yMin() / height};
}

float SdlPainter::PixelsPerUnit(const Matrix4& toOutput) {
    // The first column is where the matrix sends one unit of x, so its length in the output plane
    // is the scale; a turn about y shortens it.
    return glm::length(Vector2(toOutput[0][0], toOutput[0][1]));
}

SDL_Vertex SdlPainter::Vertex(const Matrix4& toOutput, float x, float y, const SDL_Color& color, float u,
                              float v) const {
    // Only x and y are used and w is not divided out, so the matrix must be free of perspective.
    const Vector4 p = toOutput * Vector4(x, y, 0, 1);
    return SDL_Vertex{{p.x, p.y}, color, {u, v}};
}

void SdlPainter::Quad(const Matrix4& toOutput, const Rect& local, SDL_Texture* texture, const UvRect& uv,
                      const Color& color) {
    // Negative sizes pass, since they mirror the quad; only an invisible colour or an empty rect
    // is dropped.
    if (color.a <= 0 || local.width == 0 || local.height == 0) return;
    const SDL_Color c = ToSdl(color);
    // The corners go round from the lower left by way of the upper left. The lower edge takes v1
    // because v grows downwards while local y grows upwards.
    const SDL_Vertex corners[4] = {
        Vertex(toOutput, local.xMin(), local.yMin(), c, uv.u0, uv.v1),
        Vertex(toOutput, local.xMin(), local.yMax(), c, uv.u0, uv.v0),
        Vertex(toOutput, local.xMax(), local.yMax(), c, uv.u1, uv.v0),
        Vertex(toOutput, local.xMax(), local.yMin(), c, uv.u1, uv.v1),
    };
    batch_.AddQuad(texture, corners);
}

void SdlPainter::Sector(const Matrix4& toOutput, const Rect& local, SDL_Texture* texture, const UvRect& uv,
                        const Color& color, const Vector2& centre, float startDegrees, float sweepDegrees) {
    // A sweep of zero must end here, because the corner positions below are divided by it.
    if (color.a <= 0 || local.width == 0 || local.height == 0 || sweepDegrees == 0) return;
    const SDL_Color c = ToSdl(color);
    // Texture coordinates follow from the place within the whole rect, so a sector shows exactly
    // what the full quad would show there.
    const auto vertexAt = [&](const Vector2& p) {
        const float s = (p.x - local.xMin()) / local.width;
        const float t = (p.y - local.yMin()) / local.height;
        return Vertex(toOutput, p.x, p.y, c, uv.u0 + (uv.u1 - uv.u0) * s, uv.v1 + (uv.v0 - uv.v1) * t);
    };
    // Steps of at most 10 degrees, plus the rect's corners inside the sweep, so the edge is followed exactly.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweepDegrees) / 10)));
    std::vector<float> along;
    along.reserve(steps + 5);
    for (int i = 0; i <= steps; ++i) along.push_back(static_cast<float>(i) / static_cast<float>(steps));
    // Finds where each corner lies along the sweep, as a fraction. With start 90 and sweep -90, a
    // corner at 45 degrees has turn -45 and lands at 0.5.
    for (const Vector2& corner :
         {local.min(), Vector2(local.xMin(), local.yMax()), local.max(), Vector2(local.xMax(), local.yMin())}) {
        const Vector2 d = corner - centre;
        // A centre that sits on a corner, as in quarter fills, has no direction to that corner.
        if (glm::length(d) < 1e-6f) continue;
        float turn = glm::degrees(std::atan2(d.y, d.x)) - startDegrees;
        turn = std::fmod(turn, 360.0f);
        // The turn is brought to the sign of the sweep. With start 90 and sweep 270, a corner at
        // 45 degrees turns from -45 to 315, which is past the end and is left out.
        if (sweepDegrees > 0 && turn < 0) turn += 360;
        if (sweepDegrees < 0 && turn > 0) turn -= 360;
        const float t = turn / sweepDegrees;
        if (t > 0 && t < 1) along.push_back(t);
    }
    // The corners were added after the steps, and the fan's rim has to run in sweep order or its
    // triangles would overlap.
    std::sort(along.begin(), along.end());
    std::vector<SDL_Vertex> fan;
    fan.reserve(along.size() + 1);
    fan.push_back(vertexAt(centre));
    for (float t : along) {
        const float angle = glm::radians(startDegrees + sweepDegrees * t);
        fan.push_back(vertexAt(RayExit(local, centre, {std::cos(angle), std::sin(angle)})));
    }
    batch_.AddFan(texture, fan);
}

void SdlPainter::Strip(const Matrix4& worldToOutput, const std::vector<Vector3>& points, const Vector3& viewDirection,
                       float startWidth, float endWidth, SDL_Texture* texture, const std::vector<Color>& colors) {
    if (points.size() < 2) return;
    // At least 1 after the check above, so the fractions along the strip never divide by zero.
    const float last = static_cast<float>(points.size() - 1);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector3 along = points[i + 1] - points[i];
        // Repeated points have no direction, and normalising a zero vector would spoil the
        // vertices.
        if (glm::length(along) < 1e-6f) continue;
        // Square to both the segment and the view, so the ribbon shows its full width to the
        // camera.
        const Vector3 side = glm::normalize(glm::cross(along, viewDirection));
        // Half widths, one to each side of the line. With three points and widths 4 to 2, the
        // first segment runs from 2 to 1.5.
        const float w0 = glm::mix(startWidth, endWidth, static_cast<float>(i) / last) / 2;
        const float w1 = glm::mix(startWidth, endWidth, static_cast<float>(i + 1) / last) / 2;
        const auto vertex = [&](const Vector3& p, size_t index, float u, float v) {
            const Vector4 out = worldToOutput * Vector4(p, 1);
            // A list shorter than the points repeats its last colour, which lets DrawLine pass a
            // single one; the list must hold at least one colour.
            return SDL_Vertex{{out.x, out.y}, ToSdl(colors[std::min(index, colors.size() - 1)]), {u, v}};
        };
        const float u0 = static_cast<float>(i) / last, u1 = static_cast<float>(i + 1) / last;
        const SDL_Vertex corners[4] = {vertex(points[i] - side * w0, i, u0, 1), vertex(points[i] + side * w0, i, u0, 0),
                                       vertex(points[i + 1] + side * w1, i + 1, u1, 0),
                                       vertex(points[i + 1] - side * w1, i + 1, u1, 1)};
        batch_.AddQuad(texture, corners);
    }
}

void SdlPainter::Text(const Matrix4& toOutput, const Rect& local, const std::string& text, const TextStyle& style,
                      const Color& color) {
    const float ppu = PixelsPerUnit(toOutput);
    // Lines are rendered at their output size, so font size 14 at 2 pixels per unit asks for 28
    // pixel glyphs.
    const int pixelSize = static_cast<int>(std::lround(style.fontSize * ppu));
    // Invisible text still goes on when it has a caret, because the caret is drawn opaque.
    if (pixelSize < 1 || ppu <= 0 || (color.a <= 0 && !style.caret)) return;
    const float boxWidth = local.width * ppu;
    const float boxHeight = local.height * ppu;
    const std::vector<std::string>& lines = fonts_.Layout(text, pixelSize, style.wrap ? boxWidth : 0);
    const float lineSkip = static_cast<float>(fonts_.LineSkip(pixelSize)) * style.lineSpacing;
    const float blockHeight = lineSkip * static_cast<float>(lines.size());
    const Vector2 anchor = AnchorPoint(style.alignment);
    // Gap above the block in pixels: a box of 100 and a block of 40 with anchor y 0.5 leave 30.
    // Text taller than its box gives a negative gap and sticks out.
    const float top = (boxHeight - blockHeight) * (1 - anchor.y);
    // Where the caret stands if there are no lines; the loop moves it to the end of the last line.
    float caretX = local.xMin() + boxWidth * anchor.x / ppu;
    float caretTop = local.yMax() - top / ppu;
    for (size_t i = 0; i < lines.size(); ++i) {
        const SdlFontCache::Line& line = fonts_.RenderLine(lines[i], pixelSize);
        const float left = (boxWidth - static_cast<float>(line.width)) * anchor.x;
        const float lineTop = local.yMax() - (top + lineSkip * static_cast<float>(i)) / ppu;
        const Rect quad{local.xMin() + left / ppu, lineTop - static_cast<float>(line.height) / ppu,
                        static_cast<float>(line.width) / ppu, static_cast<float>(line.height) / ppu};
        if (line.texture) Quad(toOutput, quad, line.texture, {}, color);
        caretX = quad.xMax();
        caretTop = lineTop;
    }
    // On for the first half of each second of frame time, off for the second half.
    const bool caretOn = std::fmod(time_, 1.0) < 0.5;
    if (style.caret && caretOn) {
        const float height = static_cast<float>(fonts_.LineSkip(pixelSize)) / ppu;
        Solid(toOutput, {caretX, caretTop - height, kCaretPixels / ppu, height}, Color(color.r, color.g, color.b, 1));
    }
}

void SdlPainter::Placeholder(const Matrix4& toOutput, const Rect& local, const std::string& name, float alpha) {
    const float ppu = PixelsPerUnit(toOutput);
    if (ppu <= 0 || alpha <= 0) return;
    Color fill = PlaceholderLook::FillColor(name);
    Color outline = PlaceholderLook::OutlineColor(name);
    fill.a = outline.a = alpha;
    Solid(toOutput, local, fill);
    // Capped at half the box so opposite edges do not cross: at 2 pixels per unit the outline is
    // 1.5 units, but only 1 in a box 2 units wide.
    const float t = std::min({kOutlinePixels / ppu, std::fabs(local.width) / 2, std::fabs(local.height) / 2});
    Solid(toOutput, {local.xMin(), local.yMin(), local.width, t}, outline);
    Solid(toOutput, {local.xMin(), local.yMax() - t, local.width, t}, outline);
    // The side strips stop short of the top and bottom ones; overlapping corners would look denser
    // when alpha is below 1.
    Solid(toOutput, {local.xMin(), local.yMin() + t, t, local.height - 2 * t}, outline);
    Solid(toOutput, {local.xMax() - t, local.yMin() + t, t, local.height - 2 * t}, outline);

    // The label: as large as fits, within readable bounds.
    const float widthPixels = std::fabs(local.width) * ppu * 0.9f;
    int pixelSize =
        std::clamp(static_cast<int>(std::fabs(local.height) * ppu * 0.25f), kMinLabelPixels, kMaxLabelPixels);
    // Text width is taken to grow with font size: 25 pixels measuring 200 on 100 available become
    // 12. The lower bound wins, so a long name may overhang.
    const float measured = fonts_.Measure(name, pixelSize);
    if (measured > widthPixels && measured > 0)
        pixelSize = std::max(kMinLabelPixels, static_cast<int>(static_cast<float>(pixelSize) * widthPixels / measured));
    Color label = PlaceholderLook::LabelColor(name);
    label.a = alpha;
    TextStyle style;
    // Back to local units, since Text multiplies by the pixels per unit again.
    style.fontSize = static_cast<float>(pixelSize) / ppu;
    style.alignment = TextAnchor::MiddleCenter;
    style.wrap = false;
    Text(toOutput, local, name, style, label);
}

}  // namespace engine
