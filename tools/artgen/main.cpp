// Draws the game's pictures and writes them as PNG.
//
//   artgen [assets-folder]
//
// Under <assets>/Art it writes: a category icon per category key
// (CategoryIcons/<key>.png) and a lobby icon per emoji category
// (CategoryIconsLobby/<key>.png), the daily-challenge icons
// (ChallengeIcons/<icon>.png, named as the challenge catalogue names them),
// the six blurred challenge cards (ChallengeCards/<name>.png), the player
// platform badges (Badges/platform-<name>.png), the tile, button, panel,
// currency and category-button art (Ui/<name>.png), and the board's line
// materials with their end caps and the reward pop-ups (Board/<name>.png), and the challenge
// and Infinity dialogs' cards, badges, tick, halo and key plate (Ui/dialog-*.png).
// materials with their end caps and the reward pop-ups (Board/<name>.png), and
// the level-end rewards' chest clips, hourglass and sparkle (Ui/dialog-*.png), and the level
// map's meadow, path, buttons, lock, chests, badge and key flipbook (LevelMap/<name>.png).
// Emoji pictures are drawn from the colour emoji font; everything else is
// drawn shapes.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/system/Json.h"
#include "platform/system/TextFiles.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kEmojiStrike = 109;  // the font's bitmap size
constexpr const char* kPresentEmoji = "🎁";

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

Rgba Hex(uint32_t rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

Rgba Mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Rgba Lighter(Rgba c, float t) { return Mix(c, Rgba{1, 1, 1, c.a}, t); }
Rgba Darker(Rgba c, float t) { return Mix(c, Rgba{0, 0, 0, c.a}, t); }

// Straight-alpha RGBA picture with "over" compositing.
class Canvas {
public:
    // Starts wholly transparent (a default Rgba is opaque black).
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, Rgba{0, 0, 0, 0}) {}

    int W() const { return w_; }
    int H() const { return h_; }

    Rgba& At(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const Rgba& At(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

    void Blend(int x, int y, Rgba c, float coverage) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        if (a <= 0) return;
        Rgba& d = At(x, y);
        float outA = a + d.a * (1 - a);
        if (outA <= 0) return;
        d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
        d.a = outA;
    }

    // Fills the shape whose signed distance (pixels, negative inside) `sdf`
    // gives, anti-aliased over one pixel, coloured by `paint(x, y)`.
    void Fill(const std::function<float(float, float)>& sdf, const std::function<Rgba(float, float)>& paint) {
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float cov = std::clamp(0.5f - sdf(px, py), 0.0f, 1.0f);
                if (cov > 0) Blend(x, y, paint(px, py), cov);
            }
        }
    }

    void Fill(const std::function<float(float, float)>& sdf, Rgba c) {
        Fill(sdf, [c](float, float) { return c; });
    }

    // Three box blurs approximate a Gaussian of about `radius` pixels.
    void Blur(int radius) {
        for (int pass = 0; pass < 3; ++pass) {
            BlurLine(radius, true);
            BlurLine(radius, false);
        }
    }

    // Draws another canvas scaled into the rectangle, bilinear, with an opacity.
    void Draw(const Canvas& src, float x0, float y0, float w, float h, float opacity = 1.0f) {
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(h_, static_cast<int>(y0 + h + 1)); ++y) {
            for (int x = std::max(0, static_cast<int>(x0)); x < std::min(w_, static_cast<int>(x0 + w + 1)); ++x) {
                float u = (x + 0.5f - x0) / w * src.W() - 0.5f;
                float v = (y + 0.5f - y0) / h * src.H() - 0.5f;
                if (u < -0.5f || v < -0.5f || u > src.W() - 0.5f || v > src.H() - 0.5f) continue;
                Rgba c = src.Sample(u, v);
                Blend(x, y, c, opacity);
            }
        }
    }

    Rgba Sample(float u, float v) const {
        int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
        float fx = u - x0, fy = v - y0;
        auto get = [&](int x, int y) {
            x = std::clamp(x, 0, w_ - 1);
            y = std::clamp(y, 0, h_ - 1);
            Rgba c = At(x, y);
            return Rgba{c.r * c.a, c.g * c.a, c.b * c.a, c.a};  // premultiplied for filtering
        };
        Rgba a = get(x0, y0), b = get(x0 + 1, y0), c = get(x0, y0 + 1), d = get(x0 + 1, y0 + 1);
        Rgba top = Mix(a, b, fx), bottom = Mix(c, d, fx), m = Mix(top, bottom, fy);
        if (m.a <= 0) return {0, 0, 0, 0};
        return {m.r / m.a, m.g / m.a, m.b / m.a, m.a};
    }

    bool SavePng(const fs::path& path) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return false;
        auto* out = static_cast<uint8_t*>(s->pixels);
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                const Rgba& c = At(x, y);
                uint8_t* p = out + static_cast<size_t>(y) * static_cast<size_t>(s->pitch) + static_cast<size_t>(x) * 4;
                auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
                p[0] = byte(c.r);
                p[1] = byte(c.g);
                p[2] = byte(c.b);
                p[3] = byte(c.a);
            }
        }
        bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
        SDL_FreeSurface(s);
        if (!ok) std::fprintf(stderr, "artgen: cannot write %s: %s\n", path.string().c_str(), IMG_GetError());
        return ok;
    }

    static Canvas FromSurface(SDL_Surface* surface) {
        SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        Canvas c(s->w, s->h);
        const auto* in = static_cast<const uint8_t*>(s->pixels);
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                const uint8_t* p = in + static_cast<size_t>(y) * static_cast<size_t>(s->pitch) + static_cast<size_t>(x) * 4;
                c.At(x, y) = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
            }
        }
        SDL_FreeSurface(s);
        return c;
    }

private:
    void BlurLine(int radius, bool horizontal) {
        std::vector<Rgba> copy = px_;
        int n = horizontal ? w_ : h_, lines = horizontal ? h_ : w_;
        float norm = 1.0f / static_cast<float>(2 * radius + 1);
        for (int l = 0; l < lines; ++l) {
            auto idx = [&](int i) {
                i = std::clamp(i, 0, n - 1);
                return horizontal ? static_cast<size_t>(l) * w_ + i : static_cast<size_t>(i) * w_ + l;
            };
            Rgba sum{0, 0, 0, 0};
            auto add = [&](int i, float k) {
                const Rgba& c = copy[idx(i)];
                sum.r += c.r * c.a * k;
                sum.g += c.g * c.a * k;
                sum.b += c.b * c.a * k;
                sum.a += c.a * k;
            };
            for (int i = -radius; i <= radius; ++i) add(i, 1);
            for (int i = 0; i < n; ++i) {
                Rgba& d = px_[idx(i)];
                float a = sum.a * norm;
                d = a > 0 ? Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, a} : Rgba{0, 0, 0, 0};
                add(i + radius + 1, 1);
                add(i - radius, -1);
            }
        }
    }

    int w_, h_;
    std::vector<Rgba> px_;
};

// Signed distances, in pixels.
std::function<float(float, float)> RoundRect(float x0, float y0, float x1, float y1, float r) {
    return [=](float x, float y) {
        float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
        float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

std::function<float(float, float)> Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

std::function<float(float, float)> Ring(float cx, float cy, float r, float width) {
    return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - width / 2; };
}

// A capsule from (ax, ay) to (bx, by) of radius r.
std::function<float(float, float)> Segment(float ax, float ay, float bx, float by, float r) {
    return [=](float x, float y) {
        float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(px - dx * t, py - dy * t) - r;
    };
}

std::function<Rgba(float, float)> Vertical(Rgba top, Rgba bottom, float y0, float y1) {
    return [=](float, float y) { return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// A soft drop shadow of a shape, blurred and offset downwards.
void Shadow(Canvas& c, const std::function<float(float, float)>& sdf, float dy, int blur, float alpha) {
    Canvas s(c.W(), c.H());
    s.Fill([&](float x, float y) { return sdf(x, y - dy); }, Rgba{0, 0, 0, alpha});
    s.Blur(blur);
    c.Draw(s, 0, 0, static_cast<float>(c.W()), static_cast<float>(c.H()));
}

class EmojiFont {
public:
    EmojiFont() : font_(TTF_OpenFont(kEmojiFont, kEmojiStrike)) {
        if (!font_) std::fprintf(stderr, "artgen: cannot open %s: %s\n", kEmojiFont, TTF_GetError());
    }
    ~EmojiFont() {
        if (font_) TTF_CloseFont(font_);
    }
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    bool Ok() const { return font_ != nullptr; }

    // The picture of one emoji sequence, or an empty canvas when it fails.
    Canvas Render(const std::string& utf8) const {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) {
            std::fprintf(stderr, "artgen: cannot draw %s: %s\n", utf8.c_str(), TTF_GetError());
            return Canvas(1, 1);
        }
        Canvas c = Canvas::FromSurface(s);
        SDL_FreeSurface(s);
        return c;
    }

private:
    TTF_Font* font_;
};

void DrawPresent(Canvas& c, float cx, float cy, float size);

// An emoji centred in a box, keeping its aspect ratio.
void DrawEmoji(Canvas& c, const EmojiFont& font, const std::string& emoji, float cx, float cy, float size) {
    Canvas e = font.Render(emoji);
    float k = size / static_cast<float>(std::max(e.W(), e.H()));
    float w = e.W() * k, h = e.H() * k;
    c.Draw(e, cx - w / 2, cy - h / 2, w, h);
}

// A symbol of the game's own pictures (currencies, buttons, banners) named by its emoji: the
// present is the game's drawing, so that every present icon is the box the present screen opens.
void DrawSymbol(Canvas& c, const EmojiFont& font, const std::string& emoji, float cx, float cy, float size) {
    if (emoji == kPresentEmoji) return DrawPresent(c, cx, cy, size);
    DrawEmoji(c, font, emoji, cx, cy, size);
}

// A rounded tile with a gradient, a light top edge and a soft shadow.
void Tile(Canvas& c, Rgba color, float margin, float radius) {
    float s = static_cast<float>(c.W());
    auto shape = RoundRect(margin, margin, s - margin, s - margin * 1.25f, radius);
    Shadow(c, shape, s * 0.025f, static_cast<int>(s * 0.02f), 0.35f);
    c.Fill(shape, Vertical(Lighter(color, 0.25f), Darker(color, 0.12f), margin, s - margin));
    auto gloss = RoundRect(margin + s * 0.05f, margin + s * 0.03f, s - margin - s * 0.05f, s * 0.45f, radius * 0.8f);
    c.Fill(gloss, Vertical(Rgba{1, 1, 1, 0.22f}, Rgba{1, 1, 1, 0.0f}, margin, s * 0.45f));
}

const std::vector<std::pair<std::string, std::string>>& CategoryEmoji() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"animals", "🐾"}, {"countries", "🌍"}, {"celebrities", "⭐"}, {"characters", "🧙"},
        {"movies", "🎬"}, {"songs", "🎵"}, {"brands", "🛍️"}, {"science", "🔬"},
        {"sports", "⚽"}, {"art", "🎨"}, {"80s", "📼"}, {"90s", "💾"},
        {"america", "🗽"}, {"astronomy", "🔭"}, {"government", "🏛️"}, {"littlemermaid", "🧜"},
        {"emoji", "😀"}, {"animalemojis", "🐶"}, {"flagemojis", "🏁"}, {"foodemojis", "🍔"},
        {"school", "🎒"}, {"games", "🎲"}, {"underwater", "🐠"}, {"food", "🍝"},
        {"literature", "📚"}, {"math", "➗"}, {"college", "🎓"}, {"social", "💬"},
        {"romania", "🏰"}, {"wednesday", "📅"}, {"sitcoms", "📺"}, {"abc123emojis", "🔤"},
        {"outsideemojis", "🌳"}, {"funemojis", "🎉"}, {"symbolemojis", "💟"}, {"fruits", "🍓"},
        {"weather", "⛅"}, {"jobs", "💼"}, {"music", "🎸"}, {"body", "💪"},
    };
    return table;
}

const std::array<Rgba, 8>& TileColors() {
    static const std::array<Rgba, 8> colors = {Hex(0x2f80ed), Hex(0x7ebe22), Hex(0xffa800), Hex(0xab3af3),
                                               Hex(0xf04e51), Hex(0x19b5a5), Hex(0xff6fa8), Hex(0x5c6bc0)};
    return colors;
}

bool Save(const Canvas& c, const fs::path& dir, const std::string& name, int& count) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!c.SavePng(dir / (name + ".png"))) return false;
    ++count;
    return true;
}

bool CategoryIcons(const fs::path& art, const EmojiFont& font, const Tessarine::Platform::Json& emojiSets, int& count) {
    const auto& colors = TileColors();
    size_t i = 0;
    for (const auto& [key, emoji] : CategoryEmoji()) {
        Canvas c(256, 256);
        Tile(c, colors[i++ % colors.size()], 14, 48);
        DrawEmoji(c, font, emoji, 128, 122, 150);
        if (!Save(c, art / "CategoryIcons", key, count)) return false;
    }
    // The lobby shows an emoji category as four pictures of its own set.
    for (const auto& [key, set] : emojiSets["categories"].items()) {
        Canvas c(256, 256);
        Tile(c, Hex(0x263038), 14, 48);
        const float spots[4][2] = {{78, 76}, {178, 76}, {78, 172}, {178, 172}};
        for (size_t k = 0; k < 4 && k < set.size(); ++k)
            DrawEmoji(c, font, set[k].get<std::string>(), spots[k][0], spots[k][1], 88);
        if (!Save(c, art / "CategoryIconsLobby", key, count)) return false;
    }
    return true;
}

bool ChallengeIcons(const fs::path& art, const EmojiFont& font, int& count) {
    const std::vector<std::pair<std::string, std::string>> icons = {
        {"challenge-find-words", "🔍"}, {"challenge-letter-start", "🔠"}, {"challenge-letter-end", "🔚"},
        {"challenge-category", "🗂️"}, {"challenge-progression", "📈"}, {"challenge-easy", "🐢"},
        {"challenge-medium", "🐇"}, {"challenge-hard", "🔥"}, {"challenge-multiplayer", "🤝"},
        {"challenge-multiplayer-win", "🏆"}, {"challenge-progression-category", "🏅"},
        {"challenge-infinity", "♾️"}, {"challenge-infinity-unlock", "🔑"}, {"challenge-sign-in", "👤"},
    };
    const auto& colors = TileColors();
    size_t i = 0;
    for (const auto& [name, emoji] : icons) {
        Canvas c(256, 256);
        Rgba color = colors[(i++ * 3) % colors.size()];
        auto disk = Circle(128, 124, 112);
        Shadow(c, disk, 6, 6, 0.3f);
        c.Fill(disk, Vertical(Lighter(color, 0.3f), Darker(color, 0.1f), 12, 236));
        c.Fill(Ring(128, 124, 104, 5), Rgba{1, 1, 1, 0.35f});
        DrawEmoji(c, font, emoji, 128, 124, 136);
        if (!Save(c, art / "ChallengeIcons", name, count)) return false;
    }
    return true;
}

// The face-down challenge cards: a card of the rarity's colours whose content
// is blurred beyond reading.
bool ChallengeCards(const fs::path& art, int& count) {
    const std::vector<std::pair<std::string, std::pair<Rgba, Rgba>>> cards = {
        {"common-1", {Hex(0x4fc3f7), Hex(0x1e88e5)}}, {"common-2", {Hex(0x81c784), Hex(0x388e3c)}},
        {"common-3", {Hex(0x4dd0e1), Hex(0x00838f)}}, {"rare-1", {Hex(0xce93d8), Hex(0x7b1fa2)}},
        {"rare-2", {Hex(0xb39ddb), Hex(0x512da8)}},   {"legendary-1", {Hex(0xffe082), Hex(0xff8f00)}},
    };
    for (const auto& [slot, colors] : cards) {
        Canvas c(960, 300);
        auto card = RoundRect(12, 10, 948, 282, 56);
        Shadow(c, card, 8, 8, 0.3f);
        Canvas inner(960, 300);
        inner.Fill(card, Vertical(colors.first, colors.second, 10, 282));
        inner.Fill(Circle(150, 146, 86), Rgba{1, 1, 1, 0.75f});
        inner.Fill(RoundRect(280, 90, 800, 130, 20), Rgba{1, 1, 1, 0.7f});
        inner.Fill(RoundRect(280, 160, 640, 196, 18), Rgba{1, 1, 1, 0.5f});
        inner.Fill(Circle(860, 146, 44), Rgba{1, 1, 1, 0.55f});
        inner.Blur(16);
        // Keep the blurred content inside the card's crisp outline.
        for (int y = 0; y < inner.H(); ++y)
            for (int x = 0; x < inner.W(); ++x) {
                float cov = std::clamp(0.5f - card(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
                inner.At(x, y).a *= cov;
            }
        c.Draw(inner, 0, 0, 960, 300);
        c.Fill([&](float x, float y) { return std::fabs(card(x, y) + 3.0f) - 3.0f; }, Rgba{1, 1, 1, 0.45f});
        if (!Save(c, art / "ChallengeCards", "dialog-daily-challenge-blurred-button-" + slot, count)) return false;
    }
    return true;
}

// Player platform badges: plain device shapes on coloured disks, no maker's marks.
bool Badges(const fs::path& art, int& count) {
    struct Badge {
        std::string name;
        Rgba color;
        int shape;  // 0 phone, 1 phone with a notch, 2 two people, 3 tablet
    };
    const std::vector<Badge> badges = {
        {"platform-android", Hex(0x7ebe22), 0}, {"platform-ios", Hex(0x607d8b), 1},
        {"platform-facebook", Hex(0x3b5bdb), 2}, {"platform-amazon", Hex(0xffa800), 3},
    };
    const Rgba white{1, 1, 1, 1};
    for (const Badge& b : badges) {
        Canvas c(128, 128);
        c.Fill(Circle(64, 64, 60), Vertical(Lighter(b.color, 0.2f), Darker(b.color, 0.1f), 4, 124));
        c.Fill(Ring(64, 64, 57, 3), Rgba{1, 1, 1, 0.5f});
        switch (b.shape) {
        case 0:
        case 1: {
            c.Fill(RoundRect(44, 26, 84, 102, 9), white);
            c.Fill(RoundRect(49, 34, 79, 90, 3), b.color);
            if (b.shape == 1) c.Fill(RoundRect(57, 32, 71, 37, 2.5f), white);
            else c.Fill(Circle(64, 96, 3), b.color);
            break;
        }
        case 2: {
            c.Fill(Circle(50, 50, 12), white);
            c.Fill(Circle(80, 50, 12), white);
            c.Fill(RoundRect(28, 66, 72, 96, 14), white);
            c.Fill(RoundRect(58, 66, 102, 96, 14), white);
            break;
        }
        default: {
            c.Fill(RoundRect(30, 34, 98, 94, 8), white);
            c.Fill(RoundRect(36, 40, 92, 84, 3), b.color);
            c.Fill(Circle(64, 89, 2.5f), b.color);
            break;
        }
        }
        if (!Save(c, art / "Badges", b.name, count)) return false;
    }
    return true;
}

// The kinds of chest, one look each wherever a chest of that kind shows.
struct ChestKind {
    std::string name;
    Rgba body, trim;
    int emblem;  // 0 a lock only, 1 a gem, 2 the infinity loops, 3 a star
};
const std::vector<ChestKind>& ChestKinds() {
    static const std::vector<ChestKind> kinds = {
        {"normal", Hex(0x9c5b2e), Hex(0x8a8f98), 0},
        {"fancy", Hex(0x7b3fb5), Hex(0xffc107), 1},
        {"infinity", Hex(0x178cc3), Hex(0xdfe7ee), 2},
        {"room", Hex(0xd8343a), Hex(0xffc107), 3},
    };
    return kinds;
}
void DrawFamilyChest(Canvas& c, Rgba body, Rgba trim, int emblem, float open, const EmojiFont* font);

bool Ui(const fs::path& art, const EmojiFont& font, int& count) {
    fs::path ui = art / "Ui";
    // Board tiles: plain, and the lit look of a tile under the selection.
    {
        Canvas c(128, 128);
        c.Fill(RoundRect(4, 4, 124, 124, 22), Vertical(Hex(0xffffff), Hex(0xeef1f5), 4, 124));
        if (!Save(c, ui, "tile", count)) return false;
        Canvas d(128, 128);
        d.Fill(RoundRect(4, 4, 124, 124, 22), Vertical(Hex(0x3a4650), Hex(0x2a333b), 4, 124));
        if (!Save(d, ui, "tile-dark", count)) return false;
        Canvas m(128, 128);
        m.Fill(Ring(64, 64, 52, 8), Hex(0xffa800, 0.9f));
        if (!Save(m, ui, "bingo-mark", count)) return false;
        // Opaque: the board tints it white or dark grey and sets its see-through alpha itself.
        Canvas board(256, 256);
        board.Fill(RoundRect(4, 4, 252, 252, 36), Rgba{1, 1, 1, 1});
        if (!Save(board, ui, "board-background", count)) return false;
    }
    // Buttons in the game's colours, with a darker lip underneath.
    const std::vector<std::pair<std::string, Rgba>> buttons = {
        {"green", Hex(0x7ebe22)}, {"blue", Hex(0x178cc3)}, {"orange", Hex(0xffa800)},
        {"purple", Hex(0xab3af3)}, {"red", Hex(0xf04e51)}, {"grey", Hex(0x696969)},
        {"fbblue", Hex(0x3b5998)},
    };
    for (const auto& [name, color] : buttons) {
        Canvas c(512, 160);
        c.Fill(RoundRect(6, 14, 506, 154, 56), Darker(color, 0.3f));
        c.Fill(RoundRect(6, 6, 506, 142, 56), Vertical(Lighter(color, 0.18f), color, 6, 142));
        c.Fill(RoundRect(26, 14, 486, 60, 24), Rgba{1, 1, 1, 0.18f});
        if (!Save(c, ui, "button-" + name, count)) return false;
    }
    // Dialog panel and the dimming cover.
    {
        Canvas c(512, 512);
        auto shape = RoundRect(16, 12, 496, 492, 64);
        Shadow(c, shape, 8, 10, 0.35f);
        c.Fill(shape, Vertical(Hex(0xffffff), Hex(0xf2f4f7), 12, 492));
        if (!Save(c, ui, "panel", count)) return false;
        Canvas d(512, 512);
        Shadow(d, shape, 8, 10, 0.45f);
        d.Fill(shape, Vertical(Hex(0x2f3a43), Hex(0x232b32), 12, 492));
        if (!Save(d, ui, "panel-dark", count)) return false;
        Canvas cover(16, 16);
        cover.Fill([](float, float) { return -1.0f; }, Rgba{0, 0, 0, 0.6f});
        if (!Save(cover, ui, "cover", count)) return false;
    }
    // Category button backgrounds of the lobby ("normal1" to "normal8", "sub",
    // "reset") and of the statistics grid (the colour keys and "fbblue").
    {
        const auto& colors = TileColors();
        auto button = [&](const std::string& name, Rgba color, bool corners) {
            Canvas c(320, 360);
            auto shape = RoundRect(8, 6, 312, 348, 40);
            Shadow(c, shape, 6, 6, 0.3f);
            c.Fill(shape, Vertical(Lighter(color, 0.22f), Darker(color, 0.08f), 6, 348));
            if (corners) {
                c.Fill(Segment(30, 60, 60, 30, 7), Rgba{1, 0.85f, 0.3f, 1});
                c.Fill(Segment(260, 30, 290, 60, 7), Rgba{1, 0.85f, 0.3f, 1});
            }
            return Save(c, ui, "category-button-" + name, count);
        };
        for (size_t k = 0; k < 8; ++k)
            if (!button("normal" + std::to_string(k + 1), colors[k], false)) return false;
        if (!button("sub", Hex(0x263038), true)) return false;
        if (!button("reset", Hex(0x9e9e9e), false)) return false;
        const std::vector<std::pair<std::string, Rgba>> stats = {
            {"red", Hex(0xf04e51)}, {"purple", Hex(0xab3af3)}, {"orange", Hex(0xffa800)},
            {"blue", Hex(0x178cc3)}, {"green", Hex(0x7ebe22)}, {"fbblue", Hex(0x3b5998)},
        };
        for (const auto& [name, color] : stats)
            if (!button(name, color, false)) return false;
    }
    // Currencies, chests and a few symbols drawn from emoji on no background.
    const std::vector<std::pair<std::string, std::string>> symbols = {
        {"currency-highlighter", "🖍️"}, {"currency-key", "🔑"}, {"currency-present", "🎁"},
        {"favorite-on", "❤️"}, {"favorite-off", "🤍"}, {"filter-all", "🔲"}, {"filter-emojis", "😀"},
        {"filter-favorites", "❤️"}, {"filter-new-releases", "🆕"}, {"lock", "🔒"}, {"trophy", "🏆"},
        {"clock", "⏰"}, {"guest-picture", "👤"}, {"wallpaper", "🖼️"}, {"menu-settings", "⚙️"},
        {"menu-home", "🏠"}, {"menu-stats", "📊"}, {"menu-help", "❓"}, {"menu-language", "🌐"},
        {"menu-achievements", "🏅"}, {"menu-sign-in", "👤"}, {"menu-sign-out", "🚪"},
        // The daily reward's gift box, closed and opened.
        {"gift-closed", "🎁"}, {"gift-open", "🎉"},
        // The language choice's marks.
        {"radio-on", "🔘"}, {"radio-off", "⚪"},
    };
    for (const auto& [name, emoji] : symbols) {
        Canvas c(160, 160);
        DrawSymbol(c, font, emoji, 80, 80, 144);
        if (!Save(c, ui, name, count)) return false;
    }
    // The chests' small pictures (the daily puzzle's chest bar, the level rewards' lists), closed.
    for (const ChestKind& k : ChestKinds()) {
        Canvas c(160, 160);
        DrawFamilyChest(c, k.body, k.trim, k.emblem, 0, &font);
        if (!Save(c, ui, "chest-" + k.name, count)) return false;
    }
    // The lobby's search field and show-completed toggle.
    const std::vector<std::pair<std::string, std::string>> lobbySymbols = {
        {"lobby-search", "🔍"}, {"lobby-search-clear", "❌"}, {"lobby-toggle-on", "✅"}, {"lobby-toggle-off", "⬜"},
    };
    for (const auto& [name, emoji] : lobbySymbols) {
        Canvas c(160, 160);
        DrawEmoji(c, font, emoji, 80, 80, 144);
        if (!Save(c, ui, name, count)) return false;
    }
    return true;
}

// The board's lines, white so that each line's colour tints them. A material is
// stretched along its line with its height across it; each end cap is the half
// of a disc of that height, flat side at the line's end, with the same profile
// from its centre outwards, so that line and caps meet without a seam.
bool LinePictures(const fs::path& art, int& count) {
    fs::path board = art / "Board";
    constexpr int kHeight = 128;  // across the line
    constexpr float kRadius = kHeight / 2.0f;
    constexpr int kCapOverlap = 8;  // pixels; the caps' pivots sit this far in (see BoardLine.json)
    struct Kind {
        std::string name;
        std::function<float(float)> alpha;  // by distance in pixels from the line's middle
    };
    const float stroke = kHeight * 0.16f;
    const std::vector<Kind> kinds = {
        {"filled", [=](float r) { return std::clamp(kRadius - r, 0.0f, 1.0f); }},
        // An outline: the emoji stay visible inside it.
        {"hollow",
         [=](float r) {
             return std::clamp(kRadius - r, 0.0f, 1.0f) * std::clamp(r - (kRadius - stroke), 0.0f, 1.0f);
         }},
        // The hint: full in the middle, fading softly to its edges.
        {"soft",
         [=](float r) {
             float t = std::clamp((r / kRadius - 0.5f) / 0.5f, 0.0f, 1.0f);
             return 1 - t * t * (3 - 2 * t);
         }},
    };
    for (const Kind& kind : kinds) {
        Canvas material(8, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < material.W(); ++x)
                material.At(x, y) = {1, 1, 1, kind.alpha(std::fabs(y + 0.5f - kRadius))};
        if (!Save(material, board, "line-" + kind.name, count)) return false;
        // A short straight piece before the half disc reaches back over the line's end, so that
        // no pixel column opens between them when they are drawn by different paths.
        const int width = kHeight / 2 + kCapOverlap;
        Canvas capEnd(width, kHeight), capStart(width, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < width; ++x) {
                float along = x + 0.5f - kCapOverlap, across = y + 0.5f - kRadius;
                float a = kind.alpha(along < 0 ? std::fabs(across) : std::hypot(along, across));
                capEnd.At(x, y) = {1, 1, 1, a};
                capStart.At(width - 1 - x, y) = {1, 1, 1, a};
            }
        if (!Save(capStart, board, "cap-" + kind.name + "-start", count)) return false;
        if (!Save(capEnd, board, "cap-" + kind.name + "-end", count)) return false;
    }
    return true;
}

// A segment's distance, for shapes turned about a point: the point is turned back first.
std::function<float(float, float)> Turned(std::function<float(float, float)> sdf, float cx, float cy, float degrees) {
    const float rad = degrees * 3.14159265f / 180.0f, c = std::cos(rad), s = std::sin(rad);
    return [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        return sdf(cx + dx * c + dy * s, cy - dx * s + dy * c);
    };
}

// A band of `width` along the inside of a shape's edge.
void Rim(Canvas& c, const std::function<float(float, float)>& sdf, float width, Rgba color) {
    c.Fill([=](float x, float y) { return std::fabs(sdf(x, y) + width / 2) - width / 2; }, color);
}

// The present, one drawing for the present screen and every present icon. The box is drawn in
// the box picture's 512-pixel frame and the lid in the cover picture's 512 × 192 frame, both
// scaled by k and moved to (ox, oy); the dots leave small pictures, where they would only blur.
const Rgba kPresentPaper = Hex(0xf04e51), kPresentRibbon = Hex(0xffe324);

// A piece of the wrapped present (box or lid) in its frame: a rounded shape over its drop shadow
// (offset and blur in the frame's pixels), shaded from top to bottom. Returns the shape.
std::function<float(float, float)> WrappedPiece(Canvas& c, float ox, float oy, float k, std::array<float, 5> rect,
                                                std::array<float, 3> shadow, Rgba top, Rgba bottom) {
    const auto [x0, y0, x1, y1, r] = rect;
    auto shape = RoundRect(ox + x0 * k, oy + y0 * k, ox + x1 * k, oy + y1 * k, r * k);
    Shadow(c, shape, shadow[0] * k, std::max(1, static_cast<int>(std::lround(shadow[1] * k))), shadow[2]);
    c.Fill(shape, Vertical(top, bottom, oy + y0 * k, oy + y1 * k));
    return shape;
}

void DrawPresentBox(Canvas& c, float ox, float oy, float k) {
    auto X = [=](float v) { return ox + v * k; };
    auto Y = [=](float v) { return oy + v * k; };
    const Rgba paper = kPresentPaper, ribbon = kPresentRibbon;
    auto body = WrappedPiece(c, ox, oy, k, {40, 40, 472, 500, 24}, {8, 10, 0.35f}, Lighter(paper, 0.08f), Darker(paper, 0.22f));
    // Dots on the paper, and the shade of the box's right side.
    if (k >= 0.2f)
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 5; ++col) {
                const float cx = 84 + col * 86 + (row % 2) * 43, cy = 86 + row * 92;
                if (cx > 452) continue;
                c.Fill(Circle(X(cx), Y(cy), 13 * k), Rgba{1, 1, 1, 0.18f});
            }
    c.Fill(RoundRect(X(360), Y(40), X(472), Y(500), 24 * k), Rgba{0, 0, 0, 0.12f});
    // The ribbon down the front, lit on its left edge.
    c.Fill(RoundRect(X(218), Y(40), X(294), Y(500), 4 * k), Vertical(ribbon, Darker(ribbon, 0.15f), Y(40), Y(500)));
    c.Fill(RoundRect(X(222), Y(40), X(236), Y(500), 3 * k), Rgba{1, 1, 1, 0.35f});
    c.Fill(RoundRect(X(282), Y(40), X(294), Y(500), 3 * k), Rgba{0, 0, 0, 0.12f});
    Rim(c, body, 6 * k, Darker(paper, 0.4f));
}

void DrawPresentLid(Canvas& c, float ox, float oy, float k) {
    auto X = [=](float v) { return ox + v * k; };
    auto Y = [=](float v) { return oy + v * k; };
    const Rgba paper = kPresentPaper, ribbon = kPresentRibbon;
    auto lid = WrappedPiece(c, ox, oy, k, {16, 60, 496, 180, 20}, {6, 8, 0.3f}, Lighter(paper, 0.22f), Darker(paper, 0.05f));
    c.Fill(RoundRect(X(28), Y(66), X(484), Y(100), 14 * k), Vertical(Rgba{1, 1, 1, 0.3f}, Rgba{1, 1, 1, 0}, Y(66), Y(100)));
    c.Fill(RoundRect(X(214), Y(60), X(298), Y(180), 4 * k), Vertical(Lighter(ribbon, 0.1f), Darker(ribbon, 0.1f), Y(60), Y(180)));
    Rim(c, lid, 6 * k, Darker(paper, 0.4f));
    // The bow: two wide loops with their shaded insides, and the knot between them.
    const Rgba knotShade = Mix(ribbon, Hex(0xc06a00), 0.55f);
    for (const float side : {-1.0f, 1.0f}) {
        const float cx = 256 + side * 76;
        c.Fill(Turned(RoundRect(X(cx - 70), Y(12), X(cx + 70), Y(72), 30 * k), X(cx), Y(42), side * 12), knotShade);
        c.Fill(Turned(RoundRect(X(cx - 63), Y(18), X(cx + 63), Y(66), 24 * k), X(cx), Y(42), side * 12),
               Vertical(Lighter(ribbon, 0.25f), ribbon, Y(18), Y(66)));
        c.Fill(Turned(RoundRect(X(cx - 34), Y(34), X(cx + 34), Y(52), 9 * k), X(cx), Y(43), side * 12), knotShade);
    }
    c.Fill(Circle(X(256), Y(54), 30 * k), knotShade);
    c.Fill(Circle(X(256), Y(54), 25 * k), Vertical(Lighter(ribbon, 0.15f), Darker(ribbon, 0.15f), Y(29), Y(79)));
}

// The closed present as an icon, fitted to a square of `size` about (cx, cy): the lid sits on the
// box as the present screen places its cover (700 units wide on a 620-unit box, its middle 90
// units below the box's top), which in the box's pixels is a lid 700/620 as large at (-33, -33).
void DrawPresent(Canvas& c, float cx, float cy, float size) {
    constexpr float kLid = 700.0f / 620.0f, kLidAt = 256 - 256 * kLid;
    // The box and its lid together span about 545 box pixels both ways, about (256, 246).
    const float k = size / 545, ox = cx - 256 * k, oy = cy - 246 * k;
    DrawPresentBox(c, ox, oy, k);
    DrawPresentLid(c, ox + kLidAt * k, oy + kLidAt * k, kLid * k);
}

// The pop-ups that play over the board: a present and a highlighter flying to their buttons,
// and the daily-challenge badge.
bool PopupPictures(const fs::path& art, int& count) {
    fs::path board = art / "Board";
    const Rgba white{1, 1, 1, 1};
    {
        Canvas c(256, 256);
        DrawPresent(c, 128, 128, 236);
        if (!Save(c, board, "popup-present", count)) return false;
    }
    {
        // A marker pen, turned to write down to the left, with its yellow tip.
        Canvas c(256, 256);
        Rgba body = Hex(0x178cc3), tip = Hex(0xffe324);
        auto pen = [&](std::function<float(float, float)> shape, const auto& paint) {
            c.Fill(Turned(std::move(shape), 128, 128, 45), paint);
        };
        Shadow(c, Turned(RoundRect(96, 36, 160, 196, 18), 128, 128, 45), 6, 6, 0.3f);
        pen(RoundRect(96, 36, 160, 196, 18), Vertical(Lighter(body, 0.2f), Darker(body, 0.1f), 36, 196));
        pen(RoundRect(96, 36, 160, 80, 18), Darker(body, 0.3f));
        pen(RoundRect(104, 190, 152, 214, 4), Hex(0x696969));
        pen(RoundRect(112, 206, 144, 236, 6), tip);
        pen(RoundRect(104, 96, 116, 176, 6), Rgba{1, 1, 1, 0.35f});
        if (!Save(c, board, "popup-highlighter", count)) return false;
    }
    {
        // A round badge with a star: a daily challenge counted.
        Canvas c(256, 256);
        Rgba color = Hex(0xab3af3);
        auto disk = Circle(128, 124, 108);
        Shadow(c, disk, 6, 6, 0.3f);
        c.Fill(disk, Vertical(Lighter(color, 0.3f), Darker(color, 0.1f), 16, 232));
        c.Fill(Ring(128, 124, 96, 8), Rgba{1, 1, 1, 0.6f});
        auto star = [](float x, float y) {
            // A five-pointed star's signed distance, point up (folded into one arm's half).
            const float k1x = 0.809017f, k1y = -0.587785f, k2x = -k1x, k2y = k1y;
            const float r = 78, inner = 0.45f;
            float px = std::fabs(x - 128), py = 126 - y;
            float d = std::max(k1x * px + k1y * py, 0.0f);
            px -= 2 * d * k1x;
            py -= 2 * d * k1y;
            d = std::max(k2x * px + k2y * py, 0.0f);
            px -= 2 * d * k2x;
            py -= 2 * d * k2y;
            px = std::fabs(px);
            py -= r;
            float bax = -inner * k1y, bay = inner * k1x - 1;
            float h = std::clamp((px * bax + py * bay) / (bax * bax + bay * bay), 0.0f, r);
            float sign = py * bax - px * bay > 0 ? 1.0f : -1.0f;
            return std::hypot(px - bax * h, py - bay * h) * sign;
        };
        c.Fill(star, white);
        if (!Save(c, board, "popup-quest", count)) return false;
    }
    return true;
}

// The dialogs' own art: the sun rays behind a result's title, the two looks of the bingo button
// bar and of its button, the collect-now badge and a white button to tint (Ui/dialog-*.png).
bool DialogArt(const fs::path& art, const EmojiFont& font, int& count) {
    fs::path ui = art / "Ui";
    {
        Canvas c(512, 512);
        const float cx = 256, cy = 256;
        c.Fill([=](float x, float y) {
            const float dx = x - cx, dy = y - cy, r = std::hypot(dx, dy);
            if (r > 250) return r - 250;
            // Twelve rays: inside where the angle lies near a ray's middle.
            const float a = std::atan2(dy, dx) * 12.0f / (2.0f * 3.14159265f);
            const float f = std::fabs(a - std::round(a));
            return (f - 0.22f) * r * 0.5f;
        }, [=](float x, float y) {
            const float r = std::hypot(x - cx, y - cy) / 250.0f;
            return Rgba{1.0f, 0.86f, 0.35f, std::clamp(0.85f * (1.0f - r), 0.0f, 1.0f)};
        });
        if (!Save(c, ui, "dialog-sunray", count)) return false;
    }
    const std::vector<std::pair<std::string, Rgba>> looks = {{"complete", Hex(0xffa800)}, {"incomplete", Hex(0x178cc3)}};
    for (const auto& [name, color] : looks) {
        Canvas bar(512, 200);
        auto shape = RoundRect(8, 8, 504, 192, 90);
        Shadow(bar, shape, 6, 6, 0.3f);
        bar.Fill(shape, Vertical(Lighter(color, 0.25f), color, 8, 192));
        if (!Save(bar, ui, "dialog-bingo-bar-" + name, count)) return false;
        Canvas button(512, 160);
        button.Fill(RoundRect(6, 14, 506, 154, 60), Darker(color, 0.35f));
        button.Fill(RoundRect(6, 6, 506, 142, 60), Vertical(Hex(0xffffff), Lighter(color, 0.7f), 6, 142));
        if (!Save(button, ui, "dialog-bingo-button-" + name, count)) return false;
    }
    {
        // A white button that its image's colour tints (the watch-video buttons: green, or grey).
        Canvas c(512, 160);
        c.Fill(RoundRect(6, 14, 506, 154, 56), Hex(0xb4b4b4));
        c.Fill(RoundRect(6, 6, 506, 142, 56), Vertical(Hex(0xffffff), Hex(0xf0f0f0), 6, 142));
        c.Fill(RoundRect(26, 14, 486, 60, 24), Rgba{1, 1, 1, 0.3f});
        if (!Save(c, ui, "dialog-button-white", count)) return false;
    }
    {
        Canvas badge(160, 160);
        badge.Fill(Circle(80, 80, 74), Hex(0xf04e51));
        badge.Fill(Ring(80, 80, 70, 6), Hex(0xffffff));
        DrawSymbol(badge, font, kPresentEmoji, 80, 82, 92);
        if (!Save(badge, ui, "dialog-bingo-collect-now", count)) return false;
    }
    // The settings: the switches, the picker's arrows (pointing right) and page dots, and the
    // frames round a background's thumbnail.
    const Rgba on = Hex(0x7ebe22), off = Hex(0xb4b4b4), ink = Hex(0x2e4a62);
    for (const auto& [name, isOn] : std::vector<std::pair<std::string, bool>>{{"on", true}, {"off", false}}) {
        Canvas c(240, 128);
        c.Fill(RoundRect(4, 14, 236, 114, 50), isOn ? on : off);
        c.Fill(Circle(isOn ? 176.0f : 64.0f, 64, 46), Hex(0xffffff));
        if (!Save(c, ui, "settings-switch-" + name, count)) return false;
    }
    for (const auto& [name, color] : std::vector<std::pair<std::string, Rgba>>{{"active", ink}, {"inactive", off}}) {
        Canvas arrow(128, 128);
        arrow.Fill(Segment(44, 24, 88, 64, 12), color);
        arrow.Fill(Segment(88, 64, 44, 104, 12), color);
        if (!Save(arrow, ui, "settings-arrow-" + name, count)) return false;
        Canvas dot(64, 64);
        dot.Fill(Circle(32, 32, 24), color);
        if (!Save(dot, ui, "settings-dot-" + name, count)) return false;
    }
    for (const auto& [name, color] : std::vector<std::pair<std::string, Rgba>>{{"selected", on}, {"unselected", Hex(0xffffff)}}) {
        Canvas frame(200, 300);
        frame.Fill([inner = RoundRect(14, 14, 186, 286, 14), outer = RoundRect(2, 2, 198, 298, 22)](float x, float y) {
            return std::max(outer(x, y), -inner(x, y));
        }, color);
        if (!Save(frame, ui, "settings-frame-" + name, count)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The game's one family of chests, drawn in a 320-pixel box scaled to the canvas: a wooden box
// of planks with metal bands and corner plates, a rounded lid, a clasp, and an emblem of its
// kind (0 none, 1 a gem, 2 the infinity loops, 3 a star). open runs from 0 (closed) to 1: the
// lid swings back and the glow of what lies inside rises.
void DrawFamilyChest(Canvas& c, Rgba body, Rgba trim, int emblem, float open, const EmojiFont* font) {
    const float k = static_cast<float>(c.W()) / 320.0f;
    auto box = [k](float x0, float y0, float x1, float y1, float r) { return RoundRect(x0 * k, y0 * k, x1 * k, y1 * k, r * k); };
    const Rgba metal = trim;
    auto shell = box(48, 150, 272, 286, 18);
    Shadow(c, shell, 8 * k, static_cast<int>(8 * k), 0.3f);
    c.Fill(shell, Vertical(Lighter(body, 0.12f), Darker(body, 0.25f), 150 * k, 286 * k));
    // Planks: darker seams across the box.
    for (float y : {184.0f, 218.0f, 252.0f}) c.Fill(box(52, y, 268, y + 3, 1), Darker(body, 0.35f));
    for (float x : {78.0f, 222.0f}) {
        c.Fill(box(x, 150, x + 22, 286, 4), Vertical(Lighter(metal, 0.2f), Darker(metal, 0.15f), 150 * k, 286 * k));
        for (float y : {166.0f, 270.0f}) c.Fill(Circle((x + 11) * k, y * k, 3.5f * k), Darker(metal, 0.4f));
    }
    c.Fill(box(48, 268, 272, 286, 8), Darker(metal, 0.2f));
    // The lid swings back on its hinge at the box's back edge: it stands up there, narrower in
    // perspective and showing its darker inside, so that an open chest never has a floating lid.
    const float y0 = 78 - 40 * open, y1 = 162 - 22 * open;
    const float x0 = 44 + 8 * open, x1 = 276 - 8 * open;
    auto lid = box(x0, y0, x1, y1, std::min(36.0f, (y1 - y0) / 2));
    const Rgba face = Darker(body, 0.3f * open);
    c.Fill(lid, Vertical(Lighter(face, 0.3f * (1 - open)), Darker(face, 0.2f * open), y0 * k, y1 * k));
    c.Fill(box(x0 + 12, y0 + 6, x1 - 12, y0 + (y1 - y0) * 0.35f, std::min(24.0f, (y1 - y0) / 4)),
           Vertical(Rgba{1, 1, 1, 0.22f * (1 - 0.6f * open)}, Rgba{1, 1, 1, 0}, y0 * k, (y0 + (y1 - y0) * 0.35f) * k));
    for (float x : {78.0f, 222.0f}) c.Fill(box(x, y0, x + 22, y1, 4), Lighter(metal, 0.1f));
    if (open > 0) {
        // The open box: its dark inside and the glow of what lies in it, in front of the lid.
        c.Fill(box(58, 142, 262, 168, 10), Darker(body, 0.65f));
        const float glow = 130 * open * k;
        c.Fill(Circle(160 * k, 140 * k, glow), [=](float x, float y) {
            const float r = std::hypot(x - 160 * k, y - 140 * k) / glow;
            return Rgba{1.0f, 0.9f, 0.45f, std::clamp(0.85f * open * (1.0f - r), 0.0f, 1.0f)};
        });
    }
    // The clasp hangs on the lid while closed, and stays on the box once open.
    const float lockY = open > 0 ? 176 : 140;
    c.Fill(box(140, lockY - 2, 180, lockY + 46, 9), Darker(Hex(0xffc107), 0.35f));
    c.Fill(box(142, lockY, 178, lockY + 44, 8), Vertical(Hex(0xffe082), Hex(0xffb300), lockY * k, (lockY + 44) * k));
    c.Fill(Circle(160 * k, (lockY + 18) * k, 6 * k), Darker(Hex(0xffc107), 0.5f));
    const float ey = 236;
    if (emblem == 1) {
        c.Fill(Circle(160 * k, ey * k, 20 * k), Hex(0x4fc3f7));
        c.Fill(Circle(154 * k, (ey - 6) * k, 6 * k), Rgba{1, 1, 1, 0.7f});
    } else if (emblem == 2) {
        c.Fill(Ring(142 * k, ey * k, 16 * k, 7 * k), metal);
        c.Fill(Ring(178 * k, ey * k, 16 * k, 7 * k), metal);
    } else if (emblem == 3 && font) {
        DrawEmoji(c, *font, "⭐", 160 * k, ey * k, 44 * k);
    }
}

// The level-end rewards: each chest's opening clip, closed to open, in four frames
// (Ui/dialog-chest-<kind>-<frame>.png), the hourglass of the extra-time offer and the sparkle
// of the reward particles.
bool RewardDialogArt(const fs::path& art, const EmojiFont& font, int& count) {
    const fs::path ui = art / "Ui";
    constexpr int kFrames = 4;
    for (const ChestKind& k : ChestKinds()) {
        for (int f = 0; f < kFrames; ++f) {
            Canvas c(320, 320);
            DrawFamilyChest(c, k.body, k.trim, k.emblem, static_cast<float>(f) / (kFrames - 1), &font);
            if (!Save(c, ui, "dialog-chest-" + k.name + "-" + std::to_string(f), count)) return false;
        }
    }
    {
        Canvas c(200, 200);
        DrawEmoji(c, font, "⏳", 100, 100, 184);
        if (!Save(c, ui, "dialog-hourglass", count)) return false;
    }
    {
        // A four-pointed sparkle, white so that each effect tints it.
        Canvas c(64, 64);
        c.Fill([](float x, float y) {
            const float dx = std::fabs(x - 32), dy = std::fabs(y - 32);
            return std::sqrt(dx) + std::sqrt(dy) - std::sqrt(30.0f);
        }, Hex(0xffffff));
        if (!Save(c, ui, "dialog-sparkle", count)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The header: the exit and menu buttons, the player card's frame, the badge's disc and the two
// half-rings of its progress ring (Ui/header-<name>.png); the faint track under the rings of
// the statistics screen (Ui/stats-ring-track.png).
bool Header(const fs::path& art, int& count) {
    const fs::path ui = art / "Ui";
    const Rgba white = Hex(0xffffff);
    auto button = [&](const std::string& name, Rgba color, const std::function<void(Canvas&)>& icon) {
        Canvas c(160, 160);
        c.Fill(RoundRect(6, 12, 154, 154, 36), Darker(color, 0.3f));
        c.Fill(RoundRect(6, 6, 154, 146, 36), Vertical(Lighter(color, 0.18f), color, 6, 146));
        icon(c);
        return Save(c, ui, "header-" + name, count);
    };
    // A left arrow: back to the previous screen.
    if (!button("exit", Hex(0xf04e51), [&](Canvas& c) {
            c.Fill(Segment(48, 76, 112, 76, 9), white);
            c.Fill(Segment(48, 76, 78, 46, 9), white);
            c.Fill(Segment(48, 76, 78, 106, 9), white);
        }))
        return false;
    // Three bars: the side menu.
    if (!button("menu", Hex(0x178cc3), [&](Canvas& c) {
            for (float y : {46.0f, 76.0f, 106.0f}) c.Fill(Segment(44, y, 116, y, 9), white);
        }))
        return false;
    // The white rim round the player's picture.
    {
        Canvas c(256, 256);
        c.Fill(Ring(128, 128, 114, 12), white);
        if (!Save(c, ui, "header-pic-frame", count)) return false;
    }
    // The badge's disc, coloured by the level in the game.
    {
        Canvas c(128, 128);
        c.Fill(Circle(64, 64, 62), white);
        if (!Save(c, ui, "header-disc", count)) return false;
    }
    // The progress ring's right and left halves.
    for (const auto& [name, isRight] : std::vector<std::pair<std::string, bool>>{{"right", true}, {"left", false}}) {
        Canvas c(128, 128);
        const bool right = isRight;
        auto ring = Ring(64, 64, 56, 12);
        c.Fill([=](float x, float y) { return std::max(ring(x, y), right ? 64 - x : x - 64); }, white);
        if (!Save(c, ui, "header-half-ring-" + name, count)) return false;
    }
    {
        Canvas c(128, 128);
        c.Fill(Ring(64, 64, 56, 12), Rgba{1, 1, 1, 0.18f});
        if (!Save(c, ui, "stats-ring-track", count)) return false;
    }
    return true;
}


// The reward screens: the bingo card's logo, coaster, cell backgrounds and chests, the chest
// room's chest and glow, the present box, and their sparkles, confetti and sun rays. A chest's
// four frames open its lid; frame 0 is also its closed picture.
void DrawChest(Canvas& c, Rgba body, Rgba trim, int frame) { DrawFamilyChest(c, body, trim, 0, frame / 3.0f, nullptr); }

bool RewardArt(const fs::path& art, int& count) {
    fs::path dir = art / "Rewards";
    const Rgba white{1, 1, 1, 1};
    TTF_Font* bold = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 200);
    if (!bold) {
        std::fprintf(stderr, "artgen: cannot open the bold font: %s\n", TTF_GetError());
        return false;
    }
    const std::array<Rgba, 5> letterColors = {Hex(0xf04e51), Hex(0xffa800), Hex(0x7ebe22), Hex(0x178cc3), Hex(0xab3af3)};
    bool ok = true;
    {
        // B I N G O, one disc a column.
        Canvas c(1200, 300);
        const char* letters[] = {"B", "I", "N", "G", "O"};
        for (int i = 0; i < 5; ++i) {
            const float cx = 120 + i * 240.0f;
            auto disc = Circle(cx, 150, 112);
            Shadow(c, disc, 8, 8, 0.35f);
            c.Fill(disc, Vertical(Lighter(letterColors[i], 0.25f), Darker(letterColors[i], 0.15f), 38, 262));
            c.Fill(Ring(cx, 150, 104, 8), Rgba{1, 1, 1, 0.6f});
            SDL_Surface* s = TTF_RenderUTF8_Blended(bold, letters[i], SDL_Color{255, 255, 255, 255});
            if (!s) continue;
            Canvas t = Canvas::FromSurface(s);
            SDL_FreeSurface(s);
            const float k = 150.0f / t.H();
            c.Draw(t, cx - t.W() * k / 2, 150 - t.H() * k / 2, t.W() * k, t.H() * k);
        }
        ok = ok && Save(c, dir, "bingo-logo", count);
    }
    {
        Canvas c(512, 512);
        auto shape = RoundRect(8, 8, 504, 504, 48);
        Shadow(c, shape, 8, 10, 0.4f);
        c.Fill(shape, Vertical(Hex(0x5a3aa8), Hex(0x3a2278), 8, 504));
        ok = ok && Save(c, dir, "bingo-coaster", count);
    }
    for (int n = 0; n < 5 && ok; ++n) {
        Canvas c(256, 256);
        Tile(c, letterColors[n], 6, 30);
        ok = Save(c, dir, "bingo-cell-" + std::to_string(n + 1), count);
    }
    for (int f = 0; f < 4 && ok; ++f) {
        Canvas free(256, 256), category(256, 256), room(256, 256);
        const auto& kinds = ChestKinds();
        DrawChest(free, kinds[1].body, kinds[1].trim, f);
        DrawChest(category, kinds[0].body, kinds[0].trim, f);
        DrawChest(room, kinds[3].body, kinds[3].trim, f);
        ok = Save(free, dir, "bingo-chest-free-" + std::to_string(f), count) &&
             Save(category, dir, "bingo-chest-category-" + std::to_string(f), count) &&
             Save(room, dir, "room-chest-" + std::to_string(f), count);
    }
    if (ok) {
        // The collect view's badge: the card's logo letters on a burst.
        Canvas c(1200, 900);
        for (int k = 0; k < 16; ++k)
            c.Fill(Turned(Segment(600, 450, 600, 30, 40), 600, 450, k * 22.5f), Rgba{1, 0.9f, 0.3f, 0.35f});
        auto disc = Circle(600, 450, 300);
        Shadow(c, disc, 10, 12, 0.4f);
        c.Fill(disc, Vertical(Hex(0xffe324), Hex(0xffa800), 150, 750));
        SDL_Surface* s = TTF_RenderUTF8_Blended(bold, "BINGO!", SDL_Color{255, 255, 255, 255});
        if (s) {
            Canvas t = Canvas::FromSurface(s);
            SDL_FreeSurface(s);
            const float k = 520.0f / t.W();
            c.Draw(t, 600 - t.W() * k / 2, 450 - t.H() * k / 2, t.W() * k, t.H() * k);
        }
        ok = Save(c, dir, "bingo-complete", count);
    }
    if (ok) {
        Canvas ring(256, 256);
        ring.Fill(Ring(128, 128, 112, 16), Hex(0xffe324));
        Canvas particle(64, 64);
        particle.Fill(Circle(32, 32, 30), [](float x, float y) {
            const float d = std::hypot(x - 32, y - 32) / 30;
            return Rgba{1, 0.95f, 0.6f, std::clamp(1 - d, 0.0f, 1.0f)};
        });
        Canvas glow(256, 256);
        glow.Fill(Circle(128, 128, 126), [](float x, float y) {
            const float d = std::hypot(x - 128, y - 128) / 126;
            return Rgba{1, 0.9f, 0.4f, std::clamp(1 - d, 0.0f, 1.0f) * 0.8f};
        });
        Canvas confetti(32, 32);
        confetti.Fill(RoundRect(4, 10, 28, 22, 3), white);
        Canvas sunray(512, 512);
        for (int k = 0; k < 12; ++k)
            sunray.Fill(Turned([](float x, float y) { return std::max(std::fabs(x - 256) - (256 - y) * 0.13f, y - 256); }, 256, 256,
                               k * 30.0f),
                        Rgba{1, 0.85f, 0.4f, 0.18f});
        ok = Save(ring, dir, "close-ring", count) && Save(particle, dir, "particle", count) && Save(glow, dir, "glow", count) &&
             Save(confetti, dir, "confetti", count) && Save(sunray, dir, "sunray", count);
    }
    if (ok) {
        // The present: a box, and its lid apart so that it can lift.
        Canvas box(512, 512), cover(512, 192);
        DrawPresentBox(box, 0, 0, 1);
        DrawPresentLid(cover, 0, 0, 1);
        // The flash as it bursts open: soft rays round a white core fading to warm yellow.
        Canvas flash(256, 256);
        for (int k = 0; k < 12; ++k)
            flash.Fill(Turned(Segment(128, 128, 128, 10, 9 - (k % 2) * 4.0f), 128, 128, k * 30.0f + 15), Rgba{1, 0.95f, 0.7f, 0.35f});
        flash.Blur(3);
        flash.Fill(Circle(128, 128, 110), [](float x, float y) {
            const float d = std::hypot(x - 128, y - 128) / 110;
            return Mix(Rgba{1, 1, 1, 1}, Rgba{1, 0.86f, 0.35f, 0}, std::sqrt(std::clamp(d, 0.0f, 1.0f)));
        });
        ok = Save(box, dir, "present-box", count) && Save(cover, dir, "present-cover", count) &&
             Save(flash, dir, "present-flash", count);
    }
    TTF_CloseFont(bold);
    return ok;
}

// ---------------------------------------------------------------------------------------------
// The challenge and Infinity dialogs: a challenge card's background per rarity, open and
// completed (Ui/dialog-challenge-card-[completed-]<rarity>.png), the completed tick, the frames of
// each rarity's badge clip (Ui/dialog-challenge-badge-<rarity>-<frame>.png), the Infinity
// dialog's halo and the key-cost plate of the lose dialog's buttons.
bool ChallengeDialogArt(const fs::path& art, int& count) {
    const fs::path ui = art / "Ui";
    struct Look {
        std::string rarity;
        Rgba top, bottom, badge;
    };
    const std::vector<Look> looks = {
        {"common", Hex(0xffffff), Hex(0xdde7f1), Hex(0x4fc3f7)},
        {"rare", Hex(0xb57be6), Hex(0x6a2fa8), Hex(0xab47bc)},
        {"legendary", Hex(0xffe591), Hex(0xffb300), Hex(0xffb300)},
    };
    for (const Look& l : looks) {
        for (bool completed : {false, true}) {
            Canvas c(960, 300);
            auto card = RoundRect(12, 10, 948, 282, 56);
            Shadow(c, card, 8, 8, 0.3f);
            // A completed card fades towards white with a green rim.
            const Rgba top = completed ? Mix(l.top, Hex(0xeaf6e0), 0.6f) : l.top;
            const Rgba bottom = completed ? Mix(l.bottom, Hex(0xc5e1a5), 0.6f) : l.bottom;
            c.Fill(card, Vertical(top, bottom, 10, 282));
            c.Fill([&](float x, float y) { return std::fabs(card(x, y) + 4.0f) - 4.0f; },
                   completed ? Hex(0x7ebe22) : Rgba{1, 1, 1, 0.6f});
            const std::string name = std::string("dialog-challenge-card-") + (completed ? "completed-" : "") + l.rarity;
            if (!Save(c, ui, name, count)) return false;
        }
        // The badge grows past its size and settles: four frames of a five-pointed star.
        const float scales[] = {0.35f, 0.75f, 1.12f, 1.0f};
        for (int f = 0; f < 4; ++f) {
            Canvas c(256, 256);
            const float k = scales[f];
            auto star = [k](float x, float y) {
                const float dx = x - 128, dy = y - 128, r = std::hypot(dx, dy), a = std::atan2(dy, dx) + 3.14159265f / 2;
                return r - k * 104 * (0.72f + 0.28f * std::cos(5 * a));
            };
            Shadow(c, star, 5, 5, 0.3f);
            c.Fill(star, Vertical(Lighter(l.badge, 0.35f), Darker(l.badge, 0.15f), 128 - 110 * k, 128 + 110 * k));
            c.Fill(Circle(128, 128, 40 * k), Rgba{1, 1, 1, 0.85f});
            if (f == 2) c.Fill(Ring(128, 128, 118, 6), Rgba{1, 1, 1, 0.6f});
            if (!Save(c, ui, "dialog-challenge-badge-" + l.rarity + "-" + std::to_string(f + 1), count)) return false;
        }
    }
    {
        Canvas c(160, 160);
        Shadow(c, Circle(80, 78, 70), 4, 4, 0.3f);
        c.Fill(Circle(80, 78, 70), Vertical(Hex(0x9bd43c), Hex(0x5e9a12), 8, 148));
        c.Fill(Segment(46, 80, 70, 104, 10), Hex(0xffffff));
        c.Fill(Segment(70, 104, 116, 56, 10), Hex(0xffffff));
        if (!Save(c, ui, "dialog-challenge-tick", count)) return false;
    }
    {
        Canvas c(512, 512);
        c.Fill([](float x, float y) {
            const float dx = x - 256, dy = y - 256, r = std::hypot(dx, dy);
            if (r > 250) return r - 250;
            const float a = std::atan2(dy, dx) * 16.0f / (2.0f * 3.14159265f);
            return (std::fabs(a - std::round(a)) - 0.3f) * r * 0.4f;
        }, [](float x, float y) {
            const float r = std::hypot(x - 256, y - 256) / 250.0f;
            return Rgba{0.72f, 0.56f, 1.0f, std::clamp(0.8f * (1.0f - r), 0.0f, 1.0f)};
        });
        c.Fill(Circle(256, 256, 150), [](float x, float y) {
            const float r = std::hypot(x - 256, y - 256) / 150.0f;
            return Rgba{1.0f, 0.95f, 0.75f, std::clamp(0.7f * (1.0f - r * r), 0.0f, 1.0f)};
        });
        if (!Save(c, ui, "dialog-infinity-halo", count)) return false;
    }
    {
        Canvas c(210, 130);
        c.Fill(RoundRect(4, 4, 206, 126, 56), Rgba{0, 0, 0, 0.28f});
        if (!Save(c, ui, "dialog-key-cost", count)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Around the board: the tape's two backgrounds, the praise pictures and the bingo praise, the
// highlighter and present buttons, the daily chest's bar (Board/*.png); the header clock's
// frame, half-disc fills, infinity sign, bars and flash (Ui/clock-*.png).
bool GameScreenArt(const fs::path& art, const EmojiFont& font, int& count) {
    const fs::path board = art / "Board", ui = art / "Ui";
    const Rgba white{1, 1, 1, 1};
    {
        // The word tape: white, tinted with the selection line's colour; sliced at 40 px.
        Canvas c(128, 96);
        c.Fill(RoundRect(4, 4, 124, 92, 40), white);
        c.Fill(RoundRect(4, 50, 124, 92, 40), Rgba{0, 0, 0, 0.08f});
        if (!Save(c, board, "tape-words", count)) return false;
        // The emoji tape keeps its own colour: a pale card with a blue rim.
        Canvas e(128, 96);
        e.Fill(RoundRect(4, 4, 124, 92, 40), Hex(0x178cc3));
        e.Fill(RoundRect(10, 10, 118, 86, 34), Hex(0xf3f8fd));
        if (!Save(e, board, "tape-emojis", count)) return false;
    }
    // The praise: a burst of rays behind a picture that needs no words.
    auto burst = [&](Canvas& c, Rgba color) {
        for (int i = 0; i < 12; ++i)
            c.Fill(Turned(RoundRect(118, 8, 138, 128, 10), 128, 128, 30.0f * static_cast<float>(i)), Rgba{color.r, color.g, color.b, 0.55f});
        c.Fill(Circle(128, 128, 78), Vertical(Lighter(color, 0.35f), color, 50, 206));
        c.Fill(Ring(128, 128, 78, 8), white);
    };
    const std::vector<std::pair<std::string, Rgba>> cheers = {
        {"👏", Hex(0xffa800)}, {"🌟", Hex(0xab3af3)}, {"💪", Hex(0x7ebe22)}, {"🎉", Hex(0x2f80ed)}};
    for (size_t i = 0; i < cheers.size(); ++i) {
        Canvas c(256, 256);
        burst(c, cheers[i].second);
        DrawEmoji(c, font, cheers[i].first, 128, 128, 110);
        if (!Save(c, board, "cheer-" + std::to_string(i + 1), count)) return false;
    }
    {
        // The bingo praise: a row of five balls on a golden burst.
        Canvas c(256, 256);
        burst(c, Hex(0xffc400));
        const auto& colors = TileColors();
        for (int i = 0; i < 5; ++i) {
            const float x = 64 + 32.0f * static_cast<float>(i);
            c.Fill(Circle(x, 128, 17), colors[static_cast<size_t>(i)]);
            c.Fill(Circle(x, 128, 8), white);
        }
        if (!Save(c, board, "cheer-bingo", count)) return false;
    }
    // The two buttons: a white disc with a coloured rim under the picture.
    auto button = [&](const std::string& name, Rgba rim, const std::string& emoji) {
        Canvas c(192, 192);
        auto disc = Circle(96, 92, 84);
        Shadow(c, disc, 6, 5, 0.3f);
        c.Fill(disc, rim);
        c.Fill(Circle(96, 92, 72), white);
        DrawSymbol(c, font, emoji, 96, 92, 96);
        return Save(c, board, name, count);
    };
    if (!button("button-highlighter", Hex(0x178cc3), "🖍️") || !button("button-present", Hex(0xf04e51), "🎁")) return false;
    {
        // The chest bar: a dark track and a white fill to tint, both sliced at 20 px.
        Canvas track(96, 48);
        track.Fill(RoundRect(2, 2, 94, 46, 22), Rgba{0.06f, 0.13f, 0.28f, 0.8f});
        if (!Save(track, board, "chest-bar-track", count)) return false;
        Canvas fill(48, 32);
        fill.Fill(RoundRect(2, 2, 46, 30, 14), white);
        if (!Save(fill, board, "chest-bar-fill", count)) return false;
    }
    {
        // The clock: a rim, the pie's two halves to turn, the infinity sign, a bar, its outline
        // and the flash behind added time; all white, tinted by the clock.
        Canvas frame(128, 128);
        frame.Fill(Ring(64, 64, 56, 10), white);
        frame.Fill(RoundRect(58, 0, 70, 12, 4), white);
        if (!Save(frame, ui, "clock-frame", count)) return false;
        for (const bool right : {true, false}) {
            Canvas c(128, 128);
            auto disc = Circle(64, 64, 48);
            c.Fill([=](float x, float y) { return std::max(disc(x, y), right ? 64 - x : x - 64); }, white);
            if (!Save(c, ui, std::string("clock-half-disc-") + (right ? "right" : "left"), count)) return false;
        }
        Canvas inf(192, 96);
        inf.Fill(Ring(58, 48, 30, 12), white);
        inf.Fill(Ring(134, 48, 30, 12), white);
        if (!Save(inf, ui, "clock-infinity", count)) return false;
        Canvas bar(64, 40);
        bar.Fill(RoundRect(2, 2, 62, 38, 18), white);
        if (!Save(bar, ui, "clock-bar", count)) return false;
        Canvas outline(64, 40);
        outline.Fill([](float x, float y) { return std::fabs(RoundRect(3, 3, 61, 37, 17)(x, y)) - 2.5f; }, white);
        if (!Save(outline, ui, "clock-bar-outline", count)) return false;
        Canvas flash(96, 96);
        flash.Fill(RoundRect(2, 2, 94, 94, 30), white);
        if (!Save(flash, ui, "clock-flash", count)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The level map (LevelMap/<name>.png): the tall meadow behind the page, the path's cross
// section (stretched along the path), the three states of a level button, the play button, the
// lock, the four chests, the bingo badge and the key's flipbook that glints once.
void Sparkle(Canvas& c, float cx, float cy, float r, float alpha) {
    c.Fill([=](float x, float y) {
        const float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
        return std::min(dx * 4 + dy, dx + dy * 4) - r;
    }, Rgba{1, 1, 0.85f, alpha});
}

bool LevelMapArt(const fs::path& art, const EmojiFont& font, int& count) {
    const fs::path dir = art / "LevelMap";
    const Rgba white{1, 1, 1, 1};
    bool ok = true;
    {
        Canvas c(400, 1300);
        c.Fill([](float, float) { return -1.0f; }, Vertical(Hex(0x8fd46a), Hex(0x4f9a3c), 0, 1300));
        // Soft clumps of lighter grass, placed by a fixed sequence.
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
        };
        for (int k = 0; k < 70; ++k) {
            const float x = next() * 400, y = next() * 1300, r = 8 + next() * 22;
            c.Fill(Circle(x, y, r), Rgba{1, 1, 0.8f, 0.10f + 0.08f * next()});
        }
        for (int k = 0; k < 40; ++k) {
            const float x = next() * 400, y = next() * 1300;
            c.Fill(Circle(x, y, 3 + next() * 3), Rgba{1, 0.95f, 0.6f, 0.5f});
        }
        ok = Save(c, dir, "map-background", count);
    }
    if (ok) {
        // Rows run across the path: a dark rim, a sandy middle with a lighter centre line.
        Canvas c(8, 64);
        c.Fill([](float, float) { return -1.0f; }, [](float, float y) {
            const float d = std::fabs(y - 32) / 32;
            const Rgba sand = Mix(Hex(0xf6e3a8), Hex(0xd9b26a), std::clamp(d * 1.4f, 0.0f, 1.0f));
            const Rgba rim = Hex(0x8a6a3a);
            return d > 0.82f ? Rgba{rim.r, rim.g, rim.b, std::clamp((1 - d) / 0.1f, 0.0f, 1.0f)} : sand;
        });
        ok = Save(c, dir, "path", count);
    }
    // One 256-pixel picture per look: a name and its two colours.
    struct Look {
        const char* name;
        Rgba main, accent;
    };
    auto drawEach = [&](std::initializer_list<Look> looks, const std::function<void(Canvas&, const Look&)>& draw) {
        for (const Look& look : looks) {
            if (!ok) return;
            Canvas c(256, 256);
            draw(c, look);
            ok = Save(c, dir, look.name, count);
        }
    };
    drawEach({{"button-completed", Hex(0xffb300), Hex(0xfff1b0)},
              {"button-current", Hex(0x2fbf4a), Hex(0xffffff)},
              {"button-locked", Hex(0x6d7f99), Hex(0xc9d3e0)}},
             [](Canvas& c, const Look& look) {
                 auto disc = Circle(128, 124, 110);
                 Shadow(c, disc, 8, 8, 0.4f);
                 c.Fill(disc, Vertical(Lighter(look.main, 0.25f), Darker(look.main, 0.2f), 14, 234));
                 c.Fill(Ring(128, 124, 100, 10), look.accent);
                 c.Fill(RoundRect(60, 40, 196, 110, 35), Vertical(Rgba{1, 1, 1, 0.3f}, Rgba{1, 1, 1, 0}, 40, 110));
             });
    if (ok) {
        Canvas c(320, 150);
        auto pill = RoundRect(10, 10, 310, 136, 63);
        Shadow(c, pill, 6, 6, 0.4f);
        c.Fill(pill, Vertical(Hex(0x7be35a), Hex(0x2c9a2f), 10, 136));
        c.Fill([](float x, float y) {
            // A triangle pointing right.
            const float b = std::fabs(y - 73);
            return std::max((x - 204) + b * 1.8f, 136 - x) / 2.0f;
        }, white);
        ok = Save(c, dir, "play-button", count);
    }
    if (ok) {
        Canvas c(128, 128);
        c.Fill([](float x, float y) {
            const float ring = std::fabs(std::hypot(x - 64, y - 54) - 26) - 7;
            return y > 56 ? 1.0f : ring;
        }, Hex(0xd8dde6));
        auto body = RoundRect(26, 54, 102, 118, 12);
        Shadow(c, body, 3, 3, 0.35f);
        c.Fill(body, Vertical(Hex(0xffd24a), Hex(0xe09a12), 54, 118));
        c.Fill(Circle(64, 80, 9), Hex(0x6b4a10));
        c.Fill(RoundRect(60, 82, 68, 102, 3), Hex(0x6b4a10));
        ok = Save(c, dir, "lock", count);
    }
    drawEach({{"chest-normal", ChestKinds()[0].body, ChestKinds()[0].trim},
              {"chest-fancy", ChestKinds()[1].body, ChestKinds()[1].trim},
              {"chest-infinity", ChestKinds()[2].body, ChestKinds()[2].trim},
              {"chest-room", ChestKinds()[3].body, ChestKinds()[3].trim}},
             [](Canvas& c, const Look& look) { DrawChest(c, look.main, look.accent, 0); });
    if (ok) {
        Canvas c(128, 128);
        auto disc = Circle(64, 62, 56);
        Shadow(c, disc, 4, 4, 0.4f);
        c.Fill(disc, Vertical(Hex(0xff7a59), Hex(0xd8323a), 6, 118));
        c.Fill(Ring(64, 62, 50, 5), white);
        ok = Save(c, dir, "bingo-badge", count);
    }
    // The key: plain, then a glint that runs across it and a sparkle that blooms and fades.
    for (int f = 0; f < 6 && ok; ++f) {
        Canvas c(256, 256);
        const float t = f / 5.0f;
        const float bloom = std::sin(t * 3.14159265f);
        c.Fill(Circle(128, 128, 70 + 40 * bloom), Rgba{1, 0.9f, 0.4f, 0.35f * bloom});
        DrawEmoji(c, font, "🔑", 128, 128, 170 + 20 * bloom);
        if (f > 0) {
            Sparkle(c, 60 + 140 * t, 70 + 110 * t, 26 * bloom + 4, 0.9f);
            Sparkle(c, 196 - 30 * t, 60 + 20 * t, 14 * bloom, 0.8f);
        }
        ok = Save(c, dir, "key-" + std::to_string(f), count);
    }
    return ok;
}

}  // namespace

// The first-run tutorial's speech bubble (nine-sliced) and pointing hand, its fingertip at the
// top, where the scene puts the hand's pivot.
bool TutorialArt(const fs::path& art, int& count) {
    fs::path ui = art / "Ui";
    {
        Canvas c(256, 256);
        auto shape = RoundRect(12, 8, 244, 240, 56);
        Shadow(c, shape, 6, 8, 0.3f);
        c.Fill(RoundRect(8, 4, 248, 244, 60), Hex(0x178cc3));
        c.Fill(shape, Vertical(Hex(0xffffff), Hex(0xeef4f8), 8, 240));
        if (!Save(c, ui, "tutorial-bubble", count)) return false;
    }
    {
        Canvas c(220, 260);
        auto finger = Segment(84, 30, 84, 130, 22);
        auto palm = RoundRect(58, 108, 196, 248, 46);
        auto thumb = Segment(72, 176, 34, 128, 20);
        auto knuckles = Segment(118, 112, 176, 112, 20);
        auto hand = [=](float x, float y) {
            return std::min({finger(x, y), palm(x, y), thumb(x, y), knuckles(x, y)});
        };
        c.Fill([=](float x, float y) { return hand(x, y) - 6; }, Hex(0x5c3a21));
        c.Fill(hand, Vertical(Hex(0xffe0bd), Hex(0xf4c08e), 0, 250));
        c.Fill(Segment(122, 140, 168, 140, 3), Hex(0xd79a66));
        if (!Save(c, ui, "tutorial-hand", count)) return false;
    }
    return true;
}

// The match panel's five emojis, each a looping clip of four pictures: a small bob and swell.
bool MultiplayerArt(const fs::path& art, const EmojiFont& font, int& count) {
    const fs::path dir = art / "Multiplayer";
    const char* emojis[] = {"😀", "😂", "😮", "😢", "😡"};
    constexpr float kLift[] = {0, -6, -10, -6};
    constexpr float kSize[] = {168, 174, 180, 174};
    for (int n = 0; n < 5; ++n) {
        for (int f = 0; f < 4; ++f) {
            Canvas c(200, 200);
            DrawEmoji(c, font, emojis[n], 100, 100 + kLift[f], kSize[f]);
            if (!Save(c, dir, "emoji-" + std::to_string(n + 1) + "-" + std::to_string(f), count)) return false;
        }
    }
    return true;
}

// The lobby's banner strip and feature row: a backdrop per banner with its emoji on the right,
// a tile per feature button, the button marks, the sheen stripe and the page dots.
bool LobbyBannerArt(const fs::path& art, const EmojiFont& font, int& count) {
    const fs::path ui = art / "Ui";
    const std::vector<std::tuple<std::string, uint32_t, std::string>> banners = {
        {"quick-match", 0x2f6fe0, "⚔️"},      {"bingo", 0x7a3fd0, "🎱"},       {"free-highlighters", 0xf0a020, "🖍️"},
        {"free-key", 0x1ea37a, "🔑"},         {"free-present", 0xe0508a, "🎁"}, {"challenge-category", 0xd04848, ""},
        {"double-rewards", 0x2aa0c8, ""},   {"chest-room", 0x8a5a2a, "🧰"}};
    for (const auto& [name, rgb, emoji] : banners) {
        Canvas c(717, 260);
        auto shape = RoundRect(4, 4, 713, 254, 34);
        Shadow(c, shape, 4, 4, 0.3f);
        c.Fill(shape, Vertical(Lighter(Hex(rgb), 0.18f), Darker(Hex(rgb), 0.2f), 4, 254));
        c.Fill(Circle(600, 60, 150), Rgba{1, 1, 1, 0.10f});
        c.Fill(Circle(690, 230, 110), Rgba{1, 1, 1, 0.08f});
        if (!emoji.empty()) DrawSymbol(c, font, emoji, 590, 116, 170);
        if (!Save(c, ui, "lobby-banner-" + name, count)) return false;
    }
    const std::vector<std::tuple<std::string, uint32_t, std::string>> features = {
        {"bingo", 0x7a3fd0, "🎱"}, {"daily-puzzle", 0x1ea37a, "📅"}, {"infinity", 0xf07a20, "♾️"},
        {"multiplayer", 0x2f6fe0, "🤝"}, {"play-now", 0xe0508a, "🎲"}};
    for (const auto& [name, rgb, emoji] : features) {
        Canvas c(256, 256);
        Tile(c, Hex(rgb), 8, 40);
        DrawEmoji(c, font, emoji, 128, 104, 112);
        if (!Save(c, ui, "lobby-feature-" + name, count)) return false;
    }
    {
        Canvas c(96, 96);
        c.Fill(Circle(48, 48, 44), Hex(0xf04e51));
        c.Fill(Ring(48, 48, 40, 5), Hex(0xffffff));
        c.Fill(Segment(48, 26, 48, 54, 7), Hex(0xffffff));
        c.Fill(Circle(48, 70, 7), Hex(0xffffff));
        if (!Save(c, ui, "lobby-feature-exclamation", count)) return false;
    }
    {
        Canvas c(96, 96);
        c.Fill(Circle(48, 48, 44), Hex(0x7ebe22));
        c.Fill(Segment(28, 50, 42, 64, 7), Hex(0xffffff));
        c.Fill(Segment(42, 64, 68, 34, 7), Hex(0xffffff));
        if (!Save(c, ui, "lobby-feature-checkmark", count)) return false;
    }
    {
        Canvas c(96, 96);
        c.Fill(Circle(48, 48, 44), Hex(0x3a4450));
        c.Fill(Ring(48, 40, 14, 6), Hex(0xffd23a));
        c.Fill(RoundRect(26, 44, 70, 76, 8), Hex(0xffd23a));
        if (!Save(c, ui, "lobby-feature-lock", count)) return false;
    }
    {
        // A slanted bright stripe that fades to its sides.
        Canvas c(64, 256);
        c.Fill([](float x, float y) { return std::fabs(x - 32 - (128 - y) * 0.25f) - 14; }, Rgba{1, 1, 1, 0.45f});
        if (!Save(c, ui, "lobby-feature-sheen", count)) return false;
    }
    for (const auto& [name, color] : std::vector<std::pair<std::string, Rgba>>{{"current", Hex(0xffffff)},
                                                                            {"hidden", Hex(0xffffff, 0.35f)}}) {
        Canvas c(48, 48);
        c.Fill(Circle(24, 24, 20), color);
        if (!Save(c, ui, "lobby-page-dot-" + name, count)) return false;
    }
    return true;
}

// The game's name as its wordmark: each letter on a board tile, tilted a little in turn, with a
// found word's band over the middle letters, as a puzzle of the game shows a found word.
bool Wordmark(const fs::path& art, int& count) {
    TTF_Font* bold = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 200);
    if (!bold) {
        std::fprintf(stderr, "artgen: cannot open the bold font: %s\n", TTF_GetError());
        return false;
    }
    const std::string name = "TESSARINE";
    const float tile = 132, gap = 10, pad = 24;
    const int n = static_cast<int>(name.size());
    Canvas c(static_cast<int>(pad * 2 + n * tile + (n - 1) * gap), static_cast<int>(tile + pad * 2 + 16));
    const auto& colors = TileColors();
    const float top = pad;
    for (int i = 0; i < n; ++i) {
        const float x0 = pad + i * (tile + gap), cx = x0 + tile / 2, cy = top + tile / 2;
        const float tilt = (i % 2 == 0 ? -4.0f : 4.0f);
        auto shape = Turned(RoundRect(x0, top, x0 + tile, top + tile, 26), cx, cy, tilt);
        Shadow(c, shape, 8, 8, 0.4f);
        const Rgba color = colors[static_cast<size_t>(i) % colors.size()];
        c.Fill(shape, Vertical(Lighter(color, 0.28f), Darker(color, 0.18f), top, top + tile));
        c.Fill(Turned(RoundRect(x0 + 8, top + 6, x0 + tile - 8, top + tile * 0.45f, 20), cx, cy, tilt),
               Vertical(Rgba{1, 1, 1, 0.28f}, Rgba{1, 1, 1, 0}, top, top + tile * 0.45f));
        SDL_Surface* s = TTF_RenderUTF8_Blended(bold, name.substr(static_cast<size_t>(i), 1).c_str(),
                                                SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        Canvas t = Canvas::FromSurface(s);
        SDL_FreeSurface(s);
        const float k = tile * 0.78f / t.H();
        const float w = t.W() * k, h = t.H() * k;
        Canvas dark(t.W(), t.H());  // the letter's shadow
        for (int y = 0; y < t.H(); ++y)
            for (int x = 0; x < t.W(); ++x) dark.At(x, y) = Rgba{0, 0, 0, t.At(x, y).a * 0.35f};
        c.Draw(dark, cx - w / 2, cy - h / 2 + 5, w, h);
        c.Draw(t, cx - w / 2, cy - h / 2, w, h);
    }
    // The found word's band: "SSA" struck as a player's drag would strike it.
    const float bx0 = pad + 2 * (tile + gap) + tile * 0.2f, bx1 = pad + 4 * (tile + gap) + tile * 0.8f;
    c.Fill(Segment(bx0, top + tile / 2, bx1, top + tile / 2, tile * 0.36f), Rgba{1, 0.93f, 0.35f, 0.42f});
    TTF_CloseFont(bold);
    return Save(c, art / "Ui", "logo-wordmark", count);
}

int main(int argc, char** argv) {
    fs::path assets = argc > 1 ? argv[1] : TESSARINE_SOURCE_ASSETS;
    fs::path art = assets / "Art";
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "artgen: SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    int rc = 1;
    {
        EmojiFont font;
        const auto text = Tessarine::Platform::TextFiles::Read(assets / "EmojiSets" / "emoji-sets.json");
        const Tessarine::Platform::Json sets =
            Tessarine::Platform::ParseJson(text.value_or("")).value_or(Tessarine::Platform::Json());
        if (!font.Ok()) {
            // reported by the font
        } else if (!sets.contains("categories")) {
            std::fprintf(stderr, "artgen: cannot read %s\n", (assets / "EmojiSets" / "emoji-sets.json").string().c_str());
        } else {
            int count = 0;
            if (CategoryIcons(art, font, sets, count) && ChallengeIcons(art, font, count) &&
                ChallengeCards(art, count) && Badges(art, count) && Ui(art, font, count) &&
                LinePictures(art, count) && PopupPictures(art, count) && DialogArt(art, font, count) &&
                Header(art, count) && RewardArt(art, count) && ChallengeDialogArt(art, count) &&
                GameScreenArt(art, font, count) && RewardDialogArt(art, font, count) &&
                LevelMapArt(art, font, count) && TutorialArt(art, count) && MultiplayerArt(art, font, count) &&
                LobbyBannerArt(art, font, count) && Wordmark(art, count)) {
                std::printf("artgen: wrote %d pictures to %s\n", count, art.string().c_str());
                rc = 0;
            }
        }
    }
    TTF_Quit();
    SDL_Quit();
    return rc;
}
