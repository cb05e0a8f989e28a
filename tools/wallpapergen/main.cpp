// Draws the game's 80 backgrounds and their thumbnails and writes them as WebP.
//
//   wallpapergen [assets-folder]
//
// Writes <assets>/Wallpapers/<index>.bytes (1280 x 2048, the largest size the
// game's decode buffer takes) and <assets>/Wallpapers/Thumbs/<index>.webp
// (256 x 410) for index 0 to 79. The pictures are fully determined by their
// index, so running the tool again gives the same files.

#include <webp/encode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Paints pictures pixel by pixel from formulas and encodes each one at full size and as a
// thumbnail. MakeParams draws everything that varies from a generator seeded by the picture's
// index, and Pixel then depends only on those parameters and a position. Render samples Pixel over
// the whole picture, Shrink averages the finished bytes, and WriteWebP encodes either result. The
// loop in main stops at the first failure, leaving the files already written in place.
constexpr int kWidth = 1280;
constexpr int kHeight = 2048;
constexpr int kThumbWidth = 256;
constexpr int kThumbHeight = 410;
constexpr int kCount = 80;
constexpr float kQuality = 80.0f;
constexpr float kThumbQuality = 82.0f;
constexpr float kPi = 3.14159265358979f;

// Channels are meant for 0 to 1, but the operators do not clamp, so weighted sums may pass 1 until
// they are divided again. ToByte clamps at the end.
struct Color {
    float r = 0, g = 0, b = 0;
};

Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Color operator*(Color a, float k) { return {a.r * k, a.g * k, a.b * k}; }

// A t of 0 gives a and 1 gives b. It is not clamped, so callers keep it in that range.
Color Mix(Color a, Color b, float t) { return a * (1.0f - t) + b * t; }

Color Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f};
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Gives 0 up to e0, 1 from e1 on, and a curve that is flat at both ends between them. The edges
// must differ, or the division has a zero divisor. Edges 0 and 2 with x = 0.5 give t = 0.25 and a
// result of about 0.156.
float SmoothStep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// Four colours from light to deep; each background runs through one of them.
using Palette = std::array<Color, 4>;

std::vector<Palette> MakePalettes() {
    const uint32_t table[][4] = {
        {0xfde2e4, 0xfad2e1, 0xc5dedd, 0x8fb9c4},  // blossom and sea glass
        {0xfff1c1, 0xffc09f, 0xff8c94, 0xa06cd5},  // sunset
        {0xe0f7fa, 0x80deea, 0x26a69a, 0x00695c},  // lagoon
        {0xf1f8e9, 0xc5e1a5, 0x7cb342, 0x33691e},  // meadow
        {0xede7f6, 0xb39ddb, 0x7e57c2, 0x311b92},  // lavender night
        {0xfff8e1, 0xffd54f, 0xffa000, 0xe65100},  // honey
        {0xe3f2fd, 0x90caf9, 0x42a5f5, 0x0d47a1},  // sky
        {0xfce4ec, 0xf48fb1, 0xec407a, 0x880e4f},  // raspberry
        {0xe8eaf6, 0x9fa8da, 0x5c6bc0, 0x1a237e},  // indigo
        {0xfbe9e7, 0xffab91, 0xff7043, 0xbf360c},  // terracotta
        {0xe0f2f1, 0xb2dfdb, 0x80cbc4, 0x4db6ac},  // mint
        {0xf3e5f5, 0xce93d8, 0xab47bc, 0x4a148c},  // orchid
        {0xfffde7, 0xfff59d, 0xaed581, 0x4caf50},  // lemon and lime
        {0xeceff1, 0xb0bec5, 0x78909c, 0x37474f},  // slate
        {0xfff3e0, 0xffcc80, 0xa1887f, 0x4e342e},  // cocoa
        {0xe1f5fe, 0xb3e5fc, 0xce93d8, 0xf8bbd0},  // cotton candy
        {0x1a1a40, 0x270082, 0x7a0bc0, 0xfa58b6},  // neon dusk
        {0x0f2027, 0x203a43, 0x2c5364, 0x6fb1c8},  // deep sea
        {0xffecd2, 0xfcb69f, 0xf6a5c0, 0x9d8df1},  // peach and iris
        {0x134e5e, 0x3a8d7a, 0x71b280, 0xd9f0a3},  // forest light
    };
    std::vector<Palette> out;
    for (const auto& p : table) out.push_back({Hex(p[0]), Hex(p[1]), Hex(p[2]), Hex(p[3])});
    return out;
}

// A soft gradient through the four stops, t in [0, 1].
Color Ramp(const Palette& p, float t) {
    // Four stops make three segments. For t = 0.5 the scaled value is 1.5, so i = 1 and f = 0.5,
    // halfway between p[1] and p[2]. At t = 1 the scaled value is 3, and the limit of 2 keeps p[i
    // + 1] inside the array with f = 1.
    t = Clamp01(t) * 3.0f;
    int i = std::min(2, static_cast<int>(t));
    float f = t - static_cast<float>(i);
    return Mix(p[i], p[i + 1], f * f * (3.0f - 2.0f * f));
}

struct Circle {
    float x, y, r, alpha;
    Color color;
};

// Everything that varies between two backgrounds of the same pattern.
struct Params {
    int pattern = 0;
    Palette palette{};
    float angle = 0;      // gradient direction
    float freq = 0;       // waves, stripes, rings
    float amp = 0;
    float phase = 0;
    float spacing = 0;    // dots, stripes, tiles
    float cx = 0, cy = 0; // focal point
    int bands = 0;
    std::vector<Circle> circles;
    std::array<std::array<float, 2>, 4> blobs{};
};

Params MakeParams(int index, const std::vector<Palette>& palettes) {
    std::mt19937 rng(static_cast<uint32_t>(9176 + index * 7919));
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    Params p;
    p.pattern = index % 8;
    // Each pattern meets a palette at most once: indexes 40 apart differ by 11 palettes.
    p.palette = palettes[static_cast<size_t>((index * 3 + 11 * (index / 40)) % static_cast<int>(palettes.size()))];
    // Every second group of eight indexes runs its palette backwards, starting with 8 to 15. In
    // those, pal[0] in Pixel is the last stop of the table row.
    if ((index / 8) % 2 == 1) std::reverse(p.palette.begin(), p.palette.end());
    // All values are drawn for every pattern, even those it ignores, and in this order. Inserting,
    // removing or moving a draw shifts every later one and so changes the pictures.
    p.angle = u(rng) * 2.0f * kPi;
    p.freq = 1.5f + u(rng) * 2.5f;
    p.amp = 60.0f + u(rng) * 90.0f;
    p.phase = u(rng) * 2.0f * kPi;
    p.spacing = 70.0f + u(rng) * 60.0f;
    p.cx = 0.2f + u(rng) * 0.6f;
    p.cy = 0.15f + u(rng) * 0.5f;
    // Truncation gives 4 to 7 bands; the wave pattern divides by bands - 1, so the count must stay
    // above 1.
    p.bands = 4 + static_cast<int>(u(rng) * 4.0f);
    int n = 28 + static_cast<int>(u(rng) * 24.0f);
    for (int i = 0; i < n; ++i) {
        Circle c;
        c.x = u(rng) * kWidth;
        c.y = u(rng) * kHeight;
        // Multiplying two draws favours small circles: radii run from 40 to 300 but average about
        // 105.
        c.r = 40.0f + u(rng) * u(rng) * 260.0f;
        c.alpha = 0.10f + u(rng) * 0.22f;
        // Ramp is sampled only up to 0.6, which falls between the second and third stops, so no
        // circle takes the last colour.
        c.color = Ramp(p.palette, u(rng) * 0.6f);
        p.circles.push_back(c);
    }
    for (auto& b : p.blobs) b = {u(rng), u(rng)};
    return p;
}

// The gradient underneath every pattern: position projected on the direction.
float GradientT(const Params& p, float x, float y) {
    // The factor 1.6 is 2048 / 1280, which measures vertical distance in picture widths so that
    // angles are not distorted. Pixel uses it again to keep glows and rings round.
    float nx = x / kWidth - 0.5f, ny = (y / kHeight - 0.5f) * 1.6f;
    float d = nx * std::cos(p.angle) + ny * std::sin(p.angle);
    return Clamp01(0.5f + d * 0.9f);
}

Color Pixel(const Params& p, float x, float y) {
    const Palette& pal = p.palette;
    float t = GradientT(p, x, y);
    Color base = Ramp(pal, t);
    switch (p.pattern) {
    case 0: {  // multi-stop gradient with a soft glow
        float dx = x / kWidth - p.cx, dy = (y / kHeight - p.cy) * 1.6f;
        // The glow falls off with squared distance: its weight is 0.45 at the focal point and
        // about 0.10 half a picture width away.
        float glow = std::exp(-(dx * dx + dy * dy) * 6.0f);
        return Mix(base, pal[0], glow * 0.45f);
    }
    case 1: {  // layered waves
        float v = y / kHeight;
        float band = 0;
        for (int k = 1; k < p.bands; ++k) {
            // Each pixel counts the wave lines above it, with a blend of 3 pixels at each line as
            // a smooth edge. With 4 bands, a pixel between the first and second lines has band = 1
            // and takes the ramp at about 0.28, plus a slight drift down the picture. The 1.3 per
            // line keeps the waves from running parallel.
            float line = static_cast<float>(k) / p.bands * kHeight +
                         p.amp * std::sin(x / kWidth * p.freq * 2.0f * kPi + p.phase + k * 1.3f);
            band += SmoothStep(line - 1.5f, line + 1.5f, y);
        }
        Color c = Ramp(pal, band / static_cast<float>(p.bands - 1) * 0.85f + v * 0.15f);
        return Mix(c, base, 0.15f);
    }
    case 2: {  // halftone dots growing down the picture
        float s = p.spacing * 0.8f;
        float row = std::floor(y / s);
        float ox = std::fmod(row, 2.0f) * 0.5f * s;
        // Odd rows are shifted by half a cell; the shift is added to find the cell and taken off
        // again for its centre. With s = 80 and x = 50 in an odd row, floor(90 / 80) = 1, so the
        // centre is 120 - 40 = 80.
        float cxp = (std::floor((x + ox) / s) + 0.5f) * s - ox;
        float cyp = (row + 0.5f) * s;
        // The radius grows from 0.12 to 0.40 of a cell. Staying below half a cell means a dot
        // never reaches its neighbours, so testing the pixel's own cell is enough.
        float radius = s * (0.12f + 0.28f * (y / kHeight));
        float d = std::hypot(x - cxp, y - cyp);
        float dot = 1.0f - SmoothStep(radius - 1.2f, radius + 1.2f, d);
        return Mix(base, Mix(pal[0], Color{1, 1, 1}, 0.3f), dot * 0.35f);
    }
    case 3: {  // soft diagonal stripes
        float s = p.spacing;
        float d = (x * std::cos(p.angle * 0.25f + kPi / 4) + y * std::sin(p.angle * 0.25f + kPi / 4));
        float f = std::fmod(std::fabs(d), s) / s;
        // The stripe fills about the first half of each period, with short ramps at both ends to
        // soften its edges.
        float stripe = SmoothStep(0.0f, 0.02f, f) * (1.0f - SmoothStep(0.48f, 0.5f, f));
        return Mix(base, Mix(base, Color{1, 1, 1}, 0.5f), stripe * 0.22f);
    }
    case 4: {  // bokeh circles over a deeper gradient
        Color c = Mix(base, pal[3], 0.35f);
        for (const Circle& ci : p.circles) {
            float d = std::hypot(x - ci.x, y - ci.y);
            // Beyond r + 1 the inside weight is already 0, so this skip saves work without
            // changing the picture.
            if (d > ci.r + 2.0f) continue;
            float inside = 1.0f - SmoothStep(ci.r - 2.0f, ci.r + 1.0f, d);
            float rim = SmoothStep(ci.r * 0.75f, ci.r, d) * 0.5f;
            // Circles are blended in list order, later ones over earlier ones. The weight is at
            // most 0.32 x 1.5 = 0.48, which keeps Mix within its range.
            c = Mix(c, Mix(ci.color, Color{1, 1, 1}, 0.25f), inside * ci.alpha * (1.0f + rim));
        }
        return c;
    }
    case 5: {  // radial gradient with faint rings
        float dx = x / kWidth - p.cx, dy = (y / kHeight - p.cy) * 1.6f;
        float r = std::sqrt(dx * dx + dy * dy);
        Color c = Ramp(pal, r * 0.9f);
        // The cosine completes 7 x freq cycles per picture width of distance, so a freq of 2 gives
        // 14 rings.
        float ring = 0.5f + 0.5f * std::cos(r * p.freq * 14.0f * kPi);
        return Mix(c, pal[0], ring * 0.08f);
    }
    case 6: {  // mesh of four coloured blobs
        Color sum{};
        float wsum = 0;
        for (size_t k = 0; k < 4; ++k) {
            float dx = x / kWidth - p.blobs[k][0], dy = (y / kHeight - p.blobs[k][1]) * 1.6f;
            // The 0.02 keeps the weight finite at a blob's centre, where it peaks at 50. Dividing
            // by wsum afterwards brings the colour back into range.
            float w = 1.0f / (0.02f + dx * dx + dy * dy);
            sum = sum + pal[k] * w;
            wsum += w;
        }
        return Mix(sum * (1.0f / wsum), base, 0.2f);
    }
    default: {  // diamond tiles with a light bevel
        float s = p.spacing * 1.2f;
        // The sum and difference of x and y serve as axes turned by 45 degrees, which makes square
        // cells into diamonds s pixels wide. v can be negative, and subtracting the floor still
        // gives a fraction from 0 to 1, which fmod would not.
        float u = (x + y) / s, v = (x - y) / s;
        float fu = u - std::floor(u), fv = v - std::floor(v);
        float edge = std::min(std::min(fu, 1.0f - fu), std::min(fv, 1.0f - fv));
        float line = 1.0f - SmoothStep(0.0f, 0.035f, edge);
        // Shade runs from -0.05 to 0.05 across a tile; its sign picks the palette end to blend in
        // and its size the amount.
        float shade = (fu - 0.5f) * 0.10f;
        Color c = Mix(base, shade > 0 ? pal[0] : pal[3], std::fabs(shade));
        return Mix(c, Color{1, 1, 1}, line * 0.18f);
    }
    }
}

// 4 x 4 ordered dither of half a level keeps long gradients from banding.
constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

uint8_t ToByte(float v, int x, int y) {
    // The offset lies between -0.47 and 0.47, depending on the pixel's place in the 4 x 4 cell. A
    // level of 100.3 becomes 101 in 5 of 16 places and 100 in the rest, so the average stays close
    // to the true value.
    float d = (kBayer[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f;
    return static_cast<uint8_t>(std::clamp(std::lround(Clamp01(v) * 255.0f + d), 0L, 255L));
}

std::vector<uint8_t> Render(const Params& p) {
    std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The added half samples each pixel at its centre, while ToByte gets the whole
            // coordinates it needs for the dither table.
            Color c = Pixel(p, x + 0.5f, y + 0.5f);
            size_t i = (static_cast<size_t>(y) * kWidth + x) * 3;
            rgb[i] = ToByte(c.r, x, y);
            rgb[i + 1] = ToByte(c.g, x, y);
            rgb[i + 2] = ToByte(c.b, x, y);
        }
    }
    return rgb;
}

// Area average of the full picture into the thumbnail size.
std::vector<uint8_t> Shrink(const std::vector<uint8_t>& rgb) {
    std::vector<uint8_t> out(static_cast<size_t>(kThumbWidth) * kThumbHeight * 3);
    for (int ty = 0; ty < kThumbHeight; ++ty) {
        // Integer bounds make neighbouring ranges meet without gaps or overlap: row 0 covers
        // source rows 0 to 3, and row 1 covers 4 to 8. Columns divide evenly by 5, but rows do
        // not, so a block is 4 or 5 rows high. The max keeps at least one row, so n below cannot
        // be 0.
        int y0 = ty * kHeight / kThumbHeight, y1 = std::max(y0 + 1, (ty + 1) * kHeight / kThumbHeight);
        for (int tx = 0; tx < kThumbWidth; ++tx) {
            int x0 = tx * kWidth / kThumbWidth, x1 = std::max(x0 + 1, (tx + 1) * kWidth / kThumbWidth);
            std::array<uint32_t, 3> sum{};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    for (size_t c = 0; c < 3; ++c) sum[c] += rgb[(static_cast<size_t>(y) * kWidth + x) * 3 + c];
            uint32_t n = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
            // Adding n / 2 rounds to nearest instead of down: with n = 25, a sum of 1263 (50.52)
            // gives 51.
            for (size_t c = 0; c < 3; ++c)
                out[(static_cast<size_t>(ty) * kThumbWidth + tx) * 3 + c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

// Expects w x h tightly packed RGB triples, hence the stride of w * 3. The encoder allocates the
// output buffer, which is released with WebPFree before the stream is checked, so a failed write
// does not leak it.
bool WriteWebP(const std::filesystem::path& path, const std::vector<uint8_t>& rgb, int w, int h, float quality) {
    uint8_t* data = nullptr;
    size_t size = WebPEncodeRGB(rgb.data(), w, h, w * 3, quality, &data);
    if (size == 0) {
        std::fprintf(stderr, "wallpapergen: encoding %s failed\n", path.string().c_str());
        return false;
    }
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    WebPFree(data);
    if (!f) {
        std::fprintf(stderr, "wallpapergen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path assets = argc > 1 ? argv[1] : TESSARINE_SOURCE_ASSETS;
    std::filesystem::path dir = assets / "Wallpapers";
    std::filesystem::path thumbs = dir / "Thumbs";
    std::error_code ec;
    // Creating the inner folder also creates Wallpapers above it, and folders that already exist
    // are no error.
    std::filesystem::create_directories(thumbs, ec);
    if (ec) {
        std::fprintf(stderr, "wallpapergen: cannot create %s: %s\n", thumbs.string().c_str(), ec.message().c_str());
        return 1;
    }
    const std::vector<Palette> palettes = MakePalettes();
    for (int i = 0; i < kCount; ++i) {
        Params p = MakeParams(i, palettes);
        std::vector<uint8_t> rgb = Render(p);
        std::string name = std::to_string(i);
        // The full-size file holds ordinary WebP data despite its .bytes ending.
        if (!WriteWebP(dir / (name + ".bytes"), rgb, kWidth, kHeight, kQuality)) return 1;
        if (!WriteWebP(thumbs / (name + ".webp"), Shrink(rgb), kThumbWidth, kThumbHeight, kThumbQuality)) return 1;
    }
    std::printf("wallpapergen: wrote %d wallpapers and thumbnails to %s\n", kCount, dir.string().c_str());
    return 0;
}
