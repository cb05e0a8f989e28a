#pragma once
// A UI text: a string (by code point, with accented letters and colour emoji) in a font and
// size, aligned in its rectangle, optionally wrapped at spaces, with inline
// <color=#RRGGBB>...</color> spans and an optional outline. It reports the size it would like
// to have. In best-fit mode it takes the largest size from bestFitMin up to fontSize that fits its
// rectangle, and is cut with an ellipsis inside it where even bestFitMin does not fit.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/text/TextEngine.h"

namespace Tessarine::Platform {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  Text() = default;
  explicit Text(std::string text_) : text(std::move(text_)) {}

  std::string text;
  std::string font;  // a font name; empty: the default font
  float fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // wrap at spaces to the rectangle's width
  float lineSpacing = 1;
  bool richText = true;
  // An outline drawn under the letters: its thickness (1 is a fifth of the font size, 0 none)
  // and its colour.
  float outlineWidth = 0;
  Color outlineColor = Color(0, 0, 0, 1);
  bool bestFit = false;
  float bestFitMin = 0;

  // The width of the longest line, unwrapped.
  float PreferredWidth();
  // The height of the text wrapped to the rectangle's current width.
  float PreferredHeight();
  // The laid-out lines for the rectangle's current size (at the fitted size in best-fit mode).
  const TextLayout& CurrentLayout();
  // The box the laid-out lines cover, in the rectangle's coordinates.
  Rect DrawnRect();
  // The outline's thickness in pixels at a pixel size (0 without an outline).
  int OutlinePixels(int pixelSize) const;

  void DrawGraphic(RenderContext& context) override;

 private:
  const TextLayout& LayoutFor(bool wrapped, float width, float height = -1);
  struct Cached {
    std::string text, font;
    float fontSize = -1, lineSpacing = -1, width = -1, height = -1, minSize = -1;
    bool wrap = false, rich = false, valid = false;
    TextLayout layout;
  };
  Cached wrapped_, unwrapped_, fitted_;
};

}  // namespace Tessarine::Platform
