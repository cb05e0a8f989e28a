/*
 * Turns UTF-8 text into lines of styled pieces measured in text units, then draws those pieces as
 * textures at pixel sizes. Layout passes the text to LayoutText, which strips colour tags, groups
 * code points into clusters, wraps words and merges neighbours of one style. LayoutToFit calls
 * Layout at several sizes and leaves what still overflows to CutToFit. Measuring and drawing share
 * the fonts opened by Font. Textures and emoji sprites are tied to the renderer and go when it
 * changes, while EndFrame advances the counter that ages textures.
 */
#include "platform/text/TextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/system/Log.h"
#include "platform/text/Utf8.h"

namespace Tessarine::Platform {

namespace {

// Text is measured at one size and scaled, so that layouts do not depend on the screen.
constexpr int kMeasureSize = 64;
// At frame 1000 a texture last used at frame 400 stays and one last used at 399 goes, once the
// cache is over its soft limit.
constexpr uint64_t kTextureKeepFrames = 600;
// Not a hard cap: above it EndFrame drops only stale textures, so a busy screen may hold more.
constexpr size_t kTextureCacheSoftLimit = 256;

// A code point with the innermost colour open around it. Outside any span hasColor is false and
// color is only a white filler.
struct StyledChar {
  char32_t cp;
  bool hasColor;
  Color color;
};

int HexDigit(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// "<color=#RRGGBB>" or "<color=#RRGGBBAA>" starting at i; returns the tag's length or 0.
size_t ParseColorTag(const std::u32string& s, size_t i, Color& out) {
  static const std::u32string open = U"<color=#";
  // Near the end of the text compare sees a shorter remainder, which cannot be equal, so no
  // separate length check is needed.
  if (s.compare(i, open.size(), open) != 0) return 0;
  size_t j = i + open.size();
  size_t digits = 0;
  while (j + digits < s.size() && HexDigit(s[j + digits]) >= 0) ++digits;
  // All hex digits in a row are counted first, so seven or nine reject the tag and it is drawn as
  // plain text. The bounds test must come before s[j + digits] is read.
  if ((digits != 6 && digits != 8) || j + digits >= s.size() || s[j + digits] != '>') return 0;
  // Two hex digits make one byte: "7F" gives 7 * 16 + 15 = 127.
  auto byte = [&](size_t k) { return static_cast<uint8_t>(HexDigit(s[j + k]) * 16 + HexDigit(s[j + k + 1])); };
  out = Color::FromBytes(byte(0), byte(2), byte(4), digits == 8 ? byte(6) : 255);
  return open.size() + digits + 1;
}

// Open colours form a stack, so a closing tag returns to the enclosing span's colour. A closing
// tag with nothing open stays in the text as letters, and a span left open runs to the end.
std::vector<StyledChar> ParseRichText(const std::u32string& s, bool rich) {
  std::vector<StyledChar> out;
  std::vector<Color> stack;
  static const std::u32string close = U"</color>";
  for (size_t i = 0; i < s.size();) {
    if (rich && s[i] == '<') {
      Color c;
      if (size_t n = ParseColorTag(s, i, c)) {
        stack.push_back(c);
        i += n;
        continue;
      }
      if (s.compare(i, close.size(), close) == 0 && !stack.empty()) {
        stack.pop_back();
        i += close.size();
        continue;
      }
    }
    out.push_back({s[i], !stack.empty(), stack.empty() ? Color::White() : stack.back()});
    ++i;
  }
  return out;
}

// Code points that attach to the emoji before them: variation selector, keycap, skin tones and tag
// characters. The zero-width joiner U+200D is left out because it also binds the code point after
// it, so callers handle it themselves.
bool IsJoiner(char32_t cp) {
  return cp == 0xFE0F || cp == 0x20E3 || (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0020 && cp <= 0xE007F);
}
// Two of these in a row form one flag.
bool IsRegionalIndicator(char32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }

// One drawn unit: a code point with what joins it (an emoji sequence stays together).
struct Cluster {
  // Half-open: end is the index after the last code point, and the next cluster's begin.
  size_t begin, end;  // in the styled chars
  bool emoji;
  bool space;
};

bool IsCombiningMark(char32_t cp) { return cp >= 0x300 && cp <= 0x36F; }

// Takes the last drawn unit off a text: a letter with its accents, or an emoji sequence whole
// (its joined parts, modifiers and flag pair).
void PopLastCluster(std::u32string& s) {
  // Each round removes one joined part. A family of three emoji linked by two joiners takes three
  // rounds, and the loop ends at the first part with no joiner before it.
  while (true) {
    while (!s.empty() && (IsJoiner(s.back()) || IsCombiningMark(s.back()))) s.pop_back();
    if (s.empty()) return;
    const char32_t last = s.back();
    s.pop_back();
    if (IsRegionalIndicator(last) && !s.empty() && IsRegionalIndicator(s.back())) s.pop_back();
    if (s.empty() || s.back() != 0x200D) return;
    s.pop_back();  // a zero-width joiner: the part before it goes too
  }
}

// A whole number in decimal, as std::to_string writes it.
void AppendNumber(std::string& out, int n) {
  // The longest int, -2147483648, takes 11 characters. to_chars writes no terminator, so the end
  // pointer bounds the append.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

}  // namespace

// The renderer may be null: texts can still be laid out, but PieceTexture and RenderEmoji return
// null.
TextEngine::TextEngine(FontFinder finder, SDL_Renderer* renderer) : finder_(std::move(finder)), renderer_(renderer) {
  // TTF_Init counts its callers, so several engines may live side by side.
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

// Fonts must be closed before TTF_Quit, which may shut the library down. It is called only if this
// engine's own TTF_Init succeeded, so the shared count stays balanced.
TextEngine::~TextEngine() {
  textures_.clear();
  emojiSpriteIndex_.clear();
  emojiSprites_.clear();
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

// Fonts, measured widths and cached layouts do not depend on the renderer and are kept.
void TextEngine::SetRenderer(SDL_Renderer* renderer) {
  textures_.clear();
  emojiSpriteIndex_.clear();
  emojiSprites_.clear();
  renderer_ = renderer;
}

TTF_Font* TextEngine::Font(const std::string& name, int pixelSize) {
  const std::string& n = name.empty() ? defaultFont : name;
  const auto key = std::make_pair(n, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  std::string error;
  const auto path = finder_.Find(n, error);
  TTF_Font* font = nullptr;
  if (!path.empty()) {
    font = TTF_OpenFont(path.string().c_str(), pixelSize);
    if (!font) error = "Font could not be opened: " + path.string() + " (" + TTF_GetError() + ")";
  }
  if (font) {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  } else if (reportedMissing_.insert(n).second) {
    Log::Error(error);
  }
  // Null is stored too, so a font that failed is not opened again at this size. The engine owns
  // the fonts stored here until its destructor.
  fonts_[key] = font;
  return font;
}

// The tests run from strongest to weakest: the emoji font must have the glyph, then a following
// selector or keycap decides, then the high emoji range. Below that range a symbol is an emoji
// only if the default text font lacks it, so a plain digit stays text.
bool TextEngine::IsEmoji(char32_t cp, char32_t next) {
  if (cp < 0x20) return false;
  TTF_Font* emoji = Font(emojiFont, kEmojiPixelSize);
  if (!emoji || !TTF_GlyphIsProvided32(emoji, cp)) return false;
  if (next == 0xFE0F || next == 0x20E3) return true;
  if (cp >= 0x1F000) return true;
  TTF_Font* text = Font(defaultFont, kMeasureSize);
  return !text || !TTF_GlyphIsProvided32(text, cp);
}

// Widths are cached per em, so one measurement serves every font size. A run 128 pixels wide at
// size 64 is 2 em, which gives 80 units at font size 40.
float TextEngine::MeasureUnits(const std::string& font, const std::string& utf8, bool emoji, float fontSize) {
  const std::string key = (emoji ? std::string("\x01") : font + '\x02') + utf8;
  float perEm;
  if (auto it = widths_.find(key); it != widths_.end()) {
    perEm = it->second;
  } else {
    const int size = emoji ? kEmojiPixelSize : kMeasureSize;
    TTF_Font* f = Font(emoji ? emojiFont : font, size);
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
    perEm = static_cast<float>(w) / static_cast<float>(size);
    // Clearing everything costs only new measurements, since perEm already holds this result.
    if (widths_.size() > 20000) widths_.clear();
    widths_[key] = perEm;
  }
  return perEm * fontSize;
}

TextLayout TextEngine::Layout(std::string_view text, const TextStyle& style) {
  // The limit counts bytes, not letters. Wrapped texts are never cached, which is why maxWidth can
  // be left out of the key.
  if (style.wrap || text.size() > kShortLayoutBytes) return LayoutText(text, style);
  // Everything the layout depends on: the fonts by name, the size, the spacing and the text.
  layoutKey_.clear();
  layoutKey_ += style.font.empty() ? defaultFont : style.font;
  layoutKey_ += '\x02';
  layoutKey_ += emojiFont;
  layoutKey_ += '\x02';
  // The raw bytes tell apart sizes that differ in the last bit, and their fixed length needs no
  // separator.
  layoutKey_.append(reinterpret_cast<const char*>(&style.fontSize), sizeof style.fontSize);
  layoutKey_.append(reinterpret_cast<const char*>(&style.lineSpacing), sizeof style.lineSpacing);
  layoutKey_ += style.richText ? '\x01' : '\x00';
  layoutKey_ += text;
  if (auto it = shortLayouts_.find(layoutKey_); it != shortLayouts_.end()) return it->second;
  TextLayout layout = LayoutText(text, style);
  // A missing font is looked for again next time rather than remembered.
  if (!layout.fontFound) return layout;
  if (shortLayouts_.size() >= kShortLayoutCacheSize) shortLayouts_.clear();
  // LayoutText must not touch layoutKey_, which still holds the key built above.
  shortLayouts_.emplace(layoutKey_, layout);
  return layout;
}

TextLayout TextEngine::LayoutText(std::string_view text, const TextStyle& style) {
  TextLayout layout;
  TTF_Font* measure = Font(style.font, kMeasureSize);
  if (!measure) return layout;
  layout.fontFound = true;
  layout.fontSize = style.fontSize;
  // Converts measuring pixels to text units: at font size 40 it is 40 / 64 = 0.625.
  const float k = style.fontSize / kMeasureSize;
  layout.lineHeight = static_cast<float>(TTF_FontLineSkip(measure)) * k * style.lineSpacing;
  layout.ascent = static_cast<float>(TTF_FontAscent(measure)) * k;

  const std::vector<StyledChar> chars = ParseRichText(Utf8::ToCodePoints(text), style.richText);
  // Clusters: emoji sequences, spaces, line breaks and single letters.
  std::vector<Cluster> clusters;
  // An accent after a letter gets a cluster of its own here, and joins the letter again when
  // pieces of one style are merged.
  for (size_t i = 0; i < chars.size();) {
    const char32_t cp = chars[i].cp;
    const char32_t next = i + 1 < chars.size() ? chars[i + 1].cp : 0;
    size_t end = i + 1;
    bool emoji = false;
    if (cp != ' ' && cp != '\n' && IsEmoji(cp, next)) {
      emoji = true;
      if (IsRegionalIndicator(cp) && IsRegionalIndicator(next)) end = i + 2;
      while (end < chars.size()) {
        if (IsJoiner(chars[end].cp)) { ++end; continue; }
        // A joiner takes the next code point with it, whatever that is. One at the very end of the
        // text has nothing to join and stays outside the cluster.
        if (chars[end].cp == 0x200D && end + 1 < chars.size()) { end += 2; continue; }
        break;
      }
    }
    clusters.push_back({i, end, emoji, cp == ' '});
    i = end;
  }

  auto pieceOf = [&](const Cluster& c) {
    TextPiece p;
    p.emoji = c.emoji;
    p.hasColor = chars[c.begin].hasColor;
    p.color = chars[c.begin].color;
    for (size_t i = c.begin; i < c.end; ++i) Utf8::Append(p.utf8, chars[i].cp);
    return p;
  };
  auto sameStyle = [](const TextPiece& a, const TextPiece& b) {
    return a.emoji == b.emoji && a.hasColor == b.hasColor && (!a.hasColor || a.color == b.color);
  };
  auto widthOf = [&](const TextPiece& p) { return MeasureUnits(style.font, p.utf8, p.emoji, style.fontSize); };

  // Words (runs without spaces) and spaces, per paragraph; greedy wrapping at spaces.
  auto finishLine = [&](std::vector<TextPiece>& clusterPieces) {
    while (!clusterPieces.empty() && clusterPieces.back().utf8 == " ") clusterPieces.pop_back();
    TextLine line;
    for (auto& p : clusterPieces) {
      // Merging comes before measuring, so that each run is measured as the one string that will
      // be drawn.
      if (!line.pieces.empty() && sameStyle(line.pieces.back(), p)) line.pieces.back().utf8 += p.utf8;
      else line.pieces.push_back(std::move(p));
    }
    float x = 0;
    for (auto& p : line.pieces) {
      p.x = x;
      p.width = widthOf(p);
      x += p.width;
    }
    line.width = x;
    layout.width = std::max(layout.width, line.width);
    // A line without pieces is kept: "a\n\nb" gives three lines, and an empty text gives one.
    layout.lines.push_back(std::move(line));
    clusterPieces.clear();
  };

  std::vector<TextPiece> current;
  float currentWidth = 0;
  // Allows wrapping only after a word, so a first word wider than maxWidth does not leave an empty
  // line above it.
  bool lineHasWord = false;
  for (size_t i = 0; i < clusters.size();) {
    const Cluster& c = clusters[i];
    if (chars[c.begin].cp == '\n') {
      finishLine(current);
      currentWidth = 0;
      lineHasWord = false;
      ++i;
      continue;
    }
    if (c.space) {
      TextPiece p = pieceOf(c);
      currentWidth += widthOf(p);
      // Each space stays a piece of its own, which lets finishLine recognise and drop trailing
      // ones.
      current.push_back(std::move(p));
      ++i;
      continue;
    }
    // A word: clusters up to the next space or line break.
    size_t j = i;
    std::vector<TextPiece> word;
    while (j < clusters.size() && !clusters[j].space && chars[clusters[j].begin].cp != '\n') {
      TextPiece p = pieceOf(clusters[j]);
      if (!word.empty() && sameStyle(word.back(), p)) word.back().utf8 += p.utf8;
      else word.push_back(std::move(p));
      ++j;
    }
    float wordWidth = 0;
    for (const auto& p : word) wordWidth += widthOf(p);
    // With maxWidth 100, a line at 70 including its space and a word of 35 make 105, so the word
    // starts a new line. A word is never split, so one that is too long overflows.
    if (style.wrap && lineHasWord && currentWidth + wordWidth > style.maxWidth + 1e-3f) {
      finishLine(current);
      currentWidth = 0;
    }
    for (auto& p : word) current.push_back(std::move(p));
    currentWidth += wordWidth;
    lineHasWord = true;
    i = j;
  }
  finishLine(current);
  layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
  return layout;
}

TextLayout TextEngine::LayoutToFit(std::string_view text, const TextStyle& style, float width, float height,
                                   float minSize) {
  // A box a hair too small for the exact size is float noise, not a reason to shrink.
  constexpr float kSlack = 1e-3f;
  auto fits = [&](const TextLayout& l) { return l.width <= width + kSlack && l.height <= height + kSlack; };
  TextStyle at = style;
  at.maxWidth = width;
  TextLayout best = Layout(text, at);
  // Without a font no other size would help, so the empty layout goes back at once.
  if (!best.fontFound || fits(best)) return best;
  // A minSize above the style's own size counts as that size.
  const float lowest = std::clamp(minSize, 1.0f, style.fontSize);
  float low = std::ceil(lowest), high = std::floor(style.fontSize);
  if (!at.wrap && best.width > 0 && best.height > 0) {
    // On one line every measure scales with the size: the size that fits is a ratio.
    high = std::min(high, std::floor(style.fontSize * std::min(width / best.width, height / best.height)));
    low = std::min(low, high);
  }
  bool found = false;
  // The largest whole size that fits; a wrapped text's lines change with its size, so each
  // size tried is laid out.
  while (low <= high) {
    // Binary search over whole sizes: from 10 to 40 it tries 25, and if that fits goes on with 26
    // to 40. Both bounds move past mid, so the loop ends.
    const float mid = std::floor((low + high) / 2);
    at.fontSize = mid;
    TextLayout l = Layout(text, at);
    if (fits(l)) {
      best = std::move(l);
      found = true;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  // The ratio above can pull low under the lowest allowed size, so a size found there does not
  // count.
  if (found && best.fontSize >= lowest) return best;
  at.fontSize = lowest;
  best = Layout(text, at);
  // Leaves a layout that fits as it is, with cut still false, so a fractional lowest size that the
  // search skipped can succeed here.
  CutToFit(best, at, width, height);
  return best;
}

void TextEngine::CutToFit(TextLayout& layout, const TextStyle& style, float width, float height) {
  static const std::string kEllipsis = "\u2026";
  // A height of 100 with lines of 30 has room for 3. At least one line is kept even in a lower
  // box, and the small addition keeps 2.9999 from counting as 2.
  const size_t room = std::max<size_t>(1, static_cast<size_t>(height / std::max(layout.lineHeight, 1e-3f) + 1e-3f));
  bool shortened = layout.lines.size() > room;
  if (shortened) layout.lines.resize(room);
  const float ellipsis = MeasureUnits(style.font, kEllipsis, false, style.fontSize);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    TextLine& line = layout.lines[i];
    const bool last = i + 1 == layout.lines.size();
    // The last line kept gets an ellipsis even if it fits, because it must show that lines below
    // it were dropped.
    if (line.width <= width + 1e-3f && !(last && shortened)) continue;
    // Letters go from the end (a letter with its accents, an emoji whole) until the rest and
    // the ellipsis fit.
    while (!line.pieces.empty()) {
      TextPiece& p = line.pieces.back();
      // In a width of 100 with an ellipsis of 20, a piece at 50 may be at most 30 wide. Trailing
      // spaces go too, so the dots follow a letter. Reading back() relies on no piece being empty,
      // which the removal below ensures.
      if (p.x + p.width + ellipsis <= width + 1e-3f && p.utf8.back() != ' ') break;
      std::u32string cps = Utf8::ToCodePoints(p.utf8);
      PopLastCluster(cps);
      if (cps.empty()) {
        line.pieces.pop_back();
        continue;
      }
      p.utf8 = Utf8::FromCodePoints(cps);
      // Measured afresh as a whole, since letter widths do not simply add up once kerned or
      // shaped.
      p.width = MeasureUnits(style.font, p.utf8, p.emoji, style.fontSize);
    }
    const float x = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
    layout.cut = true;
    line.width = x;
    if (ellipsis > width) continue;  // too narrow even for the ellipsis: nothing rather than outside
    TextPiece dots;
    dots.utf8 = kEllipsis;
    dots.x = x;
    dots.width = ellipsis;
    // The dots take the colour of the text they follow. After an emoji, or with nothing left, they
    // use the text's own colour.
    if (!line.pieces.empty() && !line.pieces.back().emoji) {
      dots.hasColor = line.pieces.back().hasColor;
      dots.color = line.pieces.back().color;
    }
    line.pieces.push_back(dots);
    line.width = x + ellipsis;
  }
  layout.width = 0;
  for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
  layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
}

TexturePtr TextEngine::PieceTexture(const std::string& font, int pixelSize, const TextPiece& piece, int outlinePixels) {
  if (!renderer_ || piece.utf8.empty()) return nullptr;
  if (piece.emoji && outlinePixels > 0) return nullptr;
  // Emoji ignore the requested pixel size, so the caller has to scale the picture. Their key
  // leaves the size out for the same reason.
  const int size = piece.emoji ? kEmojiPixelSize : pixelSize;
  // Every text asks for its pieces every frame: the key is built in a buffer kept for it.
  std::string& key = pieceKey_;
  key.clear();
  if (piece.emoji) {
    key += '\x01';
  } else {
    key += font;
    key += '\x02';
    AppendNumber(key, size);
    key += '\x02';
  }
  key += piece.utf8;
  if (outlinePixels > 0) {
    // Keeps an outline apart from the plain texture of the same piece.
    key += '\x03';
    AppendNumber(key, outlinePixels);
  }
  if (auto it = textures_.find(key); it != textures_.end()) {
    // Marks the texture as in use, which is what keeps EndFrame from dropping it.
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  TTF_Font* f = Font(piece.emoji ? emojiFont : font, size);
  if (!f) return nullptr;
  // The font is shared by every text of its size: its outline is set only for this rendering.
  if (outlinePixels > 0) TTF_SetFontOutline(f, outlinePixels);
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, piece.utf8.c_str(), SDL_Color{255, 255, 255, 255});
  // Left set, the outline would also thicken later plain pieces and change measurements made with
  // this font.
  if (outlinePixels > 0) TTF_SetFontOutline(f, 0);
  TexturePtr t = Texture::FromSurface(renderer_, s);
  if (s) SDL_FreeSurface(s);
  textures_[key] = {t, frame_};
  return t;
}

// Chooses font and size as PieceTexture does, so the baseline matches its texture. Without a font
// it is 0.
int TextEngine::PieceAscent(const std::string& font, int pixelSize, bool emoji) {
  TTF_Font* f = Font(emoji ? emojiFont : font, emoji ? kEmojiPixelSize : pixelSize);
  return f ? TTF_FontAscent(f) : 0;
}

SpritePtr TextEngine::RenderEmoji(std::string_view sequence, float pixelsPerUnit) {
  const std::string key(sequence);
  if (auto it = emojiSpriteIndex_.find(key); it != emojiSpriteIndex_.end()) {
    // splice moves the node without invalidating iterators, so the index entry stays correct.
    emojiSprites_.splice(emojiSprites_.begin(), emojiSprites_, it->second);
    return it->second->second;
  }
  TTF_Font* f = Font(emojiFont, kEmojiPixelSize);
  if (!f || !renderer_ || key.empty()) return nullptr;
  const std::u32string cps = Utf8::ToCodePoints(key);
  if (cps.empty() || !TTF_GlyphIsProvided32(f, cps.front())) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, key.c_str(), SDL_Color{255, 255, 255, 255});
  TexturePtr t = Texture::FromSurface(renderer_, s);
  if (s) SDL_FreeSurface(s);
  SpritePtr sprite = Sprite::Create(t, pixelsPerUnit);
  // A failure is not cached, so the next call tries again.
  if (!sprite) return nullptr;
  // Any text starting with an emoji renders, so the cache is bounded rather than one per string.
  if (emojiSprites_.size() >= kEmojiPictureCacheSize) {
    // The index entry goes first, because its key is read from the list node about to be removed.
    emojiSpriteIndex_.erase(emojiSprites_.back().first);
    emojiSprites_.pop_back();
  }
  emojiSprites_.emplace_front(key, sprite);
  emojiSpriteIndex_[key] = emojiSprites_.begin();
  return sprite;
}

void TextEngine::EndFrame() {
  ++frame_;
  // At or under the limit nothing is dropped, however old it is, and the sweep is saved.
  if (textures_.size() <= kTextureCacheSoftLimit) return;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kTextureKeepFrames) it = textures_.erase(it);
    else ++it;
  }
}

}  // namespace Tessarine::Platform
