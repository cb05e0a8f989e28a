/*
 * Keeps a text's layout in step with its public fields and draws it. LayoutFor compares the fields
 * with those its cached layout was made from and asks the scene's TextEngine for a new one only
 * when something differs. Wrapped and unwrapped layouts are cached apart, so measuring the
 * preferred width leaves the wrapped one in place. DrawGraphic takes textures at the size the
 * letters have on screen and scales them back to the text's units.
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
// LayoutFor returns a reference, so the layout given when there is no engine has to outlive the
// call.
const TextLayout kEmptyLayout;
}

const TextLayout& Text::LayoutFor(bool wrapped, float width) {
  TextEngine* engine = scene().Service<TextEngine>();
  if (!engine) return kEmptyLayout;
  Cached& c = wrapped ? wrapped_ : unwrapped_;
  // An unwrapped layout does not depend on the width, so resizing the rectangle must not make it
  // stale.
  if (!wrapped) width = 0;
  if (!c.valid || c.text != text || c.font != font || c.fontSize != fontSize || c.lineSpacing != lineSpacing ||
      c.wrap != wrapped || c.rich != richText || c.width != width) {
    TextStyle style;
    style.font = font;
    style.fontSize = fontSize;
    style.lineSpacing = lineSpacing;
    style.richText = richText;
    style.wrap = wrapped;
    style.maxWidth = width;
    c.layout = engine->Layout(text, style);
    c.text = text;
    c.font = font;
    c.fontSize = fontSize;
    c.lineSpacing = lineSpacing;
    c.wrap = wrapped;
    c.rich = richText;
    c.width = width;
    c.valid = true;
  }
  return c.layout;
}

float Text::PreferredWidth() { return LayoutFor(false, 0).width; }

float Text::PreferredHeight() { return CurrentLayout().height; }

const TextLayout& Text::CurrentLayout() { return LayoutFor(wrap, rectTransform().rect().width); }

int Text::OutlinePixels(int pixelSize) const {
  if (outlineWidth <= 0) return 0;
  // Width 0.5 at 40 pixels gives 0.5 * 0.2 * 40 = 4; a thin outline that would round to 0 still
  // gets 1.
  return std::max(1, static_cast<int>(std::lround(outlineWidth * 0.2f * static_cast<float>(pixelSize))));
}

void Text::DrawGraphic(RenderContext& context) {
  TextEngine* engine = context.textEngine();
  if (!engine || text.empty() || fontSize <= 0) return;
  const Color drawn = DrawColor();
  const TextLayout& layout = CurrentLayout();
  if (!layout.fontFound || layout.lines.empty()) return;
  const Mat3 m = transform().LocalToWorld();
  // 40 units at 1.5 pixels per unit are rendered at 60 pixels; beyond 512 the texture is stretched
  // instead.
  const int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * context.PixelsPerUnit(m))), 1, 512);
  const Rect r = rectTransform().rect();
  // The enum runs row by row, three to a row: MiddleRight is 5, so column 2 and row 1.
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float top = r.y + r.height;  // y up
  // Centres the block: a height of 100 around a layout of 40 puts the top at 70, with 30 left
  // above and below.
  if (row == 1) top = r.y + (r.height + layout.height) / 2;
  else if (row == 2) top = r.y + layout.height;
  // Dividing by the rounded, clamped pixel size keeps the drawn size at fontSize whatever the
  // rounding did.
  const float textUnitsPerPixel = fontSize / static_cast<float>(pixelSize);
  const float emojiUnitsPerPixel = fontSize / static_cast<float>(TextEngine::kEmojiPixelSize);
  const int textAscent = engine->PieceAscent(font, pixelSize, false);
  const int emojiAscent = engine->PieceAscent(font, pixelSize, true);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLine& line = layout.lines[i];
    float left = r.x;
    if (column == 1) left = r.x + (r.width - line.width) / 2;
    else if (column == 2) left = r.x + r.width - line.width;
    const float baseline = top - static_cast<float>(i) * layout.lineHeight - layout.ascent;
    const int outline = OutlinePixels(pixelSize);
    if (outline > 0)
      for (const TextPiece& piece : line.pieces) {
        TexturePtr tex = engine->PieceTexture(font, pixelSize, piece, outline);
        if (!tex) continue;
        // The outline's picture is larger by its thickness on every side.
        const float o = static_cast<float>(outline) * textUnitsPerPixel;
        const float ascent = static_cast<float>(textAscent) * textUnitsPerPixel;
        // With y up, the texture's top lies one ascent above the baseline and its height is taken
        // off to reach the lower edge; the outline shifts it by o up and left.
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
      // A span replaces the text's colour but still fades with the text's alpha.
      Color c = piece.hasColor ? piece.color.WithAlpha(piece.color.a * drawn.a) : drawn;
      if (piece.emoji) c = Color(1, 1, 1, drawn.a);  // emoji keep their own colours
      context.DrawQuad(tex.get(), {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())}, m, dst, c);
    }
  }
}

}  // namespace Tessarine::Platform
