/*
 * Lays out a UI string through the scene's text engine, keeps the result until an input changes,
 * and draws it piece by piece as textured quads. Measuring, bounds and drawing all go through one
 * cached layout lookup, so they agree on line breaks and on the fitted size. Positions are worked
 * out in the rectangle's y-up units, while glyph pictures are requested at the pixel size they
 * cover on screen and scaled back to units. Without a text engine the layout is empty and nothing
 * is drawn.
 */
#include "platform/text/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Tessarine::Platform {

namespace {
// Lives as long as the program because LayoutFor returns a reference to it.
const TextLayout kEmptyLayout;
}

// height < 0: laid out at fontSize; otherwise fitted to width × height from bestFitMin up.
const TextLayout& Text::LayoutFor(bool wrapped, float width, float height) {
  TextEngine* engine = scene().Service<TextEngine>();
  if (!engine) return kEmptyLayout;
  // Separate slots let PreferredWidth (unwrapped) and CurrentLayout (wrapped) alternate in a frame
  // without evicting each other. The fitted slot serves both wrap settings, which is why wrap is
  // also compared below.
  Cached& c = height >= 0 ? fitted_ : wrapped ? wrapped_ : unwrapped_;
  // An unwrapped layout doesn't depend on the width, so a fixed 0 keeps a resize from forcing a
  // new layout.
  if (!wrapped && height < 0) width = 0;
  const float minSize = height >= 0 ? bestFitMin : -1;
  if (!c.valid || c.text != text || c.font != font || c.fontSize != fontSize || c.lineSpacing != lineSpacing ||
      c.wrap != wrapped || c.rich != richText || c.width != width || c.height != height || c.minSize != minSize) {
    TextStyle style;
    style.font = font;
    style.fontSize = fontSize;
    style.lineSpacing = lineSpacing;
    style.richText = richText;
    style.wrap = wrapped;
    style.maxWidth = width;
    c.layout = height >= 0 ? engine->LayoutToFit(text, style, width, height, minSize) : engine->Layout(text, style);
    c.text = text;
    c.font = font;
    c.fontSize = fontSize;
    c.lineSpacing = lineSpacing;
    c.wrap = wrapped;
    c.rich = richText;
    c.width = width;
    c.height = height;
    c.minSize = minSize;
    c.valid = true;
  }
  return c.layout;
}

float Text::PreferredWidth() { return LayoutFor(false, 0).width; }

float Text::PreferredHeight() { return CurrentLayout().height; }

const TextLayout& Text::CurrentLayout() {
  const Rect r = rectTransform().rect();
  // The clamp matters for the height: a negative one would tell LayoutFor not to fit at all.
  if (bestFit) return LayoutFor(wrap, std::max(r.width, 0.0f), std::max(r.height, 0.0f));
  return LayoutFor(wrap, r.width);
}

namespace {
// Where a laid-out line starts and where the lines' top is, by the alignment in a rectangle.
float LineLeft(const Rect& r, TextAnchor alignment, float lineWidth) {
  // Relies on TextAnchor listing three columns per row: LowerCenter is 7, so 7 % 3 = 1 (centre)
  // and 7 / 3 = 2 (lower).
  const int column = static_cast<int>(alignment) % 3;
  if (column == 1) return r.x + (r.width - lineWidth) / 2;
  if (column == 2) return r.x + r.width - lineWidth;
  return r.x;
}
float LinesTop(const Rect& r, TextAnchor alignment, float height) {
  const int row = static_cast<int>(alignment) / 3;
  // For a rectangle at y 0, 100 high, and text 40 high, the top is at 70 here, 40 for lower and
  // 100 for upper.
  if (row == 1) return r.y + (r.height + height) / 2;
  if (row == 2) return r.y + height;
  return r.y + r.height;  // y up
}
}  // namespace

Rect Text::DrawnRect() {
  const TextLayout& layout = CurrentLayout();
  const Rect r = rectTransform().rect();
  // With nothing laid out, the box is a zero-sized point at the rectangle's centre.
  if (text.empty() || layout.lines.empty()) return {r.x + r.width / 2, r.y + r.height / 2, 0, 0};
  float left = 0, right = 0;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const float l = LineLeft(r, alignment, layout.lines[i].width);
    left = i == 0 ? l : std::min(left, l);
    right = i == 0 ? l + layout.lines[i].width : std::max(right, l + layout.lines[i].width);
  }
  const float top = LinesTop(r, alignment, layout.height);
  return {left, top - layout.height, right - left, layout.height};
}

int Text::OutlinePixels(int pixelSize) const {
  if (outlineWidth <= 0) return 0;
  // A width of 0.5 at 40 pixels gives 0.5 * 0.2 * 40 = 4; a thin outline on small text still gets
  // one pixel.
  return std::max(1, static_cast<int>(std::lround(outlineWidth * 0.2f * static_cast<float>(pixelSize))));
}

void Text::DrawGraphic(RenderContext& context) {
  TextEngine* engine = context.textEngine();
  if (!engine || text.empty() || fontSize <= 0) return;
  const Color drawn = DrawColor();
  const TextLayout& layout = CurrentLayout();
  if (!layout.fontFound || layout.lines.empty()) return;
  const float size = layout.fontSize;  // the fitted size in best-fit mode
  const Mat3 m = transform().LocalToWorld();
  // At size 40 and 1.5 pixels per unit the glyphs are made at 60 pixels, and each pixel then spans
  // 40 / 60 units. The lower bound keeps that division from hitting zero; above 512 the pictures
  // are stretched instead.
  const int pixelSize = std::clamp(static_cast<int>(std::lround(size * context.PixelsPerUnit(m))), 1, 512);
  const Rect r = rectTransform().rect();
  const float top = LinesTop(r, alignment, layout.height);
  const float textUnitsPerPixel = size / static_cast<float>(pixelSize);
  const float emojiUnitsPerPixel = size / static_cast<float>(TextEngine::kEmojiPixelSize);
  const int textAscent = engine->PieceAscent(font, pixelSize, false);
  const int emojiAscent = engine->PieceAscent(font, pixelSize, true);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLine& line = layout.lines[i];
    const float left = LineLeft(r, alignment, line.width);
    const float baseline = top - static_cast<float>(i) * layout.lineHeight - layout.ascent;
    const int outline = OutlinePixels(pixelSize);
    // All outlines of a line go before its letters, so a piece's outline can't cover its
    // neighbour's letters.
    if (outline > 0)
      for (const TextPiece& piece : line.pieces) {
        TexturePtr tex = engine->PieceTexture(font, pixelSize, piece, outline);
        if (!tex) continue;
        // The outline's picture is larger by its thickness on every side.
        const float o = static_cast<float>(outline) * textUnitsPerPixel;
        const float ascent = static_cast<float>(textAscent) * textUnitsPerPixel;
        const Rect dst{left + piece.x - o, baseline + ascent + o - static_cast<float>(tex->height()) * textUnitsPerPixel,
                       static_cast<float>(tex->width()) * textUnitsPerPixel,
                       static_cast<float>(tex->height()) * textUnitsPerPixel};
        context.DrawQuad(tex.get(), {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())}, m, dst,
                         outlineColor.WithAlpha(outlineColor.a * drawn.a));
      }
    for (const TextPiece& piece : line.pieces) {
      TexturePtr tex = engine->PieceTexture(font, pixelSize, piece);
      if (!tex) continue;
      const float upp = piece.emoji ? emojiUnitsPerPixel : textUnitsPerPixel;
      const float ascent = static_cast<float>(piece.emoji ? emojiAscent : textAscent) * upp;
      const Rect dst{left + piece.x, baseline + ascent - static_cast<float>(tex->height()) * upp,
                     static_cast<float>(tex->width()) * upp, static_cast<float>(tex->height()) * upp};
      // A colour span replaces the graphic's colour but still fades with its alpha.
      Color c = piece.hasColor ? piece.color.WithAlpha(piece.color.a * drawn.a) : drawn;
      if (piece.emoji) c = Color(1, 1, 1, drawn.a);  // emoji keep their own colours
      context.DrawQuad(tex.get(), {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())}, m, dst, c);
    }
  }
}

}  // namespace Tessarine::Platform
