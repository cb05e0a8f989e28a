#pragma once
// Text through SDL2_ttf (shaped by HarfBuzz): fonts by name and size, layout of rich text
// (inline <color=#RRGGBB> spans) into wrapped lines measured in text units, textures of laid-out
// pieces, and colour emoji from Noto Color Emoji, which exists at one pixel size only, so its
// pictures are rendered at that size and scaled.
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/FontFinder.h"
#include "platform/scene/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace Tessarine::Platform {

// How a text is laid out.
struct TextStyle {
  std::string font;         // empty: the default font
  float fontSize = 40;      // em size, in the text's units
  float lineSpacing = 1;    // multiple of the font's line height
  bool richText = true;     // <color=#RRGGBB>...</color> spans
  bool wrap = false;        // wrap at spaces to maxWidth
  float maxWidth = 0;
};

// A run of one font and one colour on a line.
struct TextPiece {
  std::string utf8;
  bool emoji = false;
  bool hasColor = false;  // from a <color> span; otherwise the text's own colour
  Color color;
  float x = 0;            // from the line's start
  float width = 0;
};

struct TextLine {
  std::vector<TextPiece> pieces;
  float width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float fontSize = 0;     // the size the lines were laid out at
  bool cut = false;       // shortened with an ellipsis to fit its box
  float width = 0;        // the widest line
  float height = 0;       // lines × line height
  float lineHeight = 0;
  float ascent = 0;       // baseline below a line's top
  bool fontFound = false;
};

class TextEngine {
 public:
  // The single pixel size of the colour emoji font.
  static constexpr int kEmojiPixelSize = 109;
  // How many emoji pictures RenderEmoji keeps for reuse; the least recently asked for goes first.
  static constexpr size_t kEmojiPictureCacheSize = 128;

  TextEngine(FontFinder finder, SDL_Renderer* renderer);
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  std::string defaultFont = "DejaVuSans";
  std::string emojiFont = "NotoColorEmoji";

  // Lays out a text in units of the style's font size. Short unwrapped texts (a tile's letter,
  // a counter) are laid out once per font and size and then copied.
  TextLayout Layout(std::string_view text, const TextStyle& style);
  static constexpr size_t kShortLayoutBytes = 16;
  // Lays out a text at the largest whole size from minSize up to style.fontSize whose lines fit
  // a box of width × height (wrapped or on one line, as the style says). Where even minSize
  // does not fit, the text at minSize is cut with an ellipsis: lines past the box's height go,
  // and a line wider than the box ends in "…" within it.
  TextLayout LayoutToFit(std::string_view text, const TextStyle& style, float width, float height, float minSize);
  static constexpr size_t kShortLayoutCacheSize = 4096;
  // A white texture of a text piece at a pixel size (coloured when drawn), or the emoji
  // picture of an emoji piece; cached between frames. With outlinePixels, the piece's outline
  // of that thickness instead, outlinePixels larger on every side (emoji have none: null).
  TexturePtr PieceTexture(const std::string& font, int pixelSize, const TextPiece& piece, int outlinePixels = 0);
  // The baseline of a texture made by PieceTexture, in its pixels from the top.
  int PieceAscent(const std::string& font, int pixelSize, bool emoji);

  // One emoji sequence (a single code point, a flag, a ZWJ or keycap sequence...) as a sprite,
  // rendered at the emoji font's size; nullptr when the font lacks it. The recent ones are cached.
  SpritePtr RenderEmoji(std::string_view sequence, float pixelsPerUnit = 100);
  // Whether the emoji font draws a code point as a colour picture.
  bool IsEmoji(char32_t codePoint, char32_t next = 0);

  // Forgets textures unused for a while (called once a frame).
  void EndFrame();
  SDL_Renderer* renderer() const { return renderer_; }
  void SetRenderer(SDL_Renderer* renderer);

 private:
  TTF_Font* Font(const std::string& name, int pixelSize);
  float MeasureUnits(const std::string& font, const std::string& utf8, bool emoji, float fontSize);
  TextLayout LayoutText(std::string_view text, const TextStyle& style);
  void CutToFit(TextLayout& layout, const TextStyle& style, float width, float height);

  FontFinder finder_;
  SDL_Renderer* renderer_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::set<std::string> reportedMissing_;
  std::unordered_map<std::string, float> widths_;
  std::unordered_map<std::string, TextLayout> shortLayouts_;
  std::string layoutKey_;
  struct CachedTexture {
    TexturePtr texture;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<std::string, CachedTexture> textures_;
  std::string pieceKey_;
  // Most recently used first; the map points into the list.
  std::list<std::pair<std::string, SpritePtr>> emojiSprites_;
  std::unordered_map<std::string, std::list<std::pair<std::string, SpritePtr>>::iterator> emojiSpriteIndex_;
  uint64_t frame_ = 0;
  bool ttfStarted_ = false;
};

}  // namespace Tessarine::Platform
