#pragma once
// Random input for the screen primitives' bad-input tests (RandomInputTest.cpp):
// a generator per case, pictures (what a bitmap holds, top row first),
// bitmaps of every kind the primitives may be handed, and areas of every
// shape, from inside a bitmap to the ends of the int range.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "TestWindow.h"
#include "primitives/Capture.h"
#include "primitives/TemplateSearch.h"
#include "tests/common/RandomCases.h"
#include "tests/primitives/ToleranceScope.h"

namespace randominput {

using random_cases::Uniform;

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

// ---------------------------------------------------------------------------
// Random numbers

// Every case has its own generator, made from the run's seed, the test and
// the case number (std::seed_seq and std::mt19937 are fully specified), so a
// case gives the same input on every library and in any order.
inline std::mt19937 CaseRandom(std::uint32_t seed, std::uint32_t test, int caseNumber)
{
    std::seed_seq sequence{seed, test, static_cast<std::uint32_t>(caseNumber)};
    return std::mt19937(sequence);
}

inline bool Chance(std::mt19937& rng, int percent)
{
    return Uniform(rng, 1, 100) <= percent;
}

template <typename T>
inline T OneOf(std::mt19937& rng, std::initializer_list<T> values)
{
    return values.begin()[Uniform(rng, 0, static_cast<int>(values.size()) - 1)];
}

// Mostly the program's 25, else anything down to the ends of int.
inline int RandomTolerance(std::mt19937& rng)
{
    switch (Uniform(rng, 0, 9)) {
    case 0: return 0;
    case 1: return Uniform(rng, 1, 80);
    case 2: return Uniform(rng, -40, -1);
    case 3: return Uniform(rng, 200, 300);
    case 4: return OneOf(rng, {INT_MAX, INT_MIN, 255, 254});
    default: return 25;
    }
}

inline int RandomPercent(std::mt19937& rng)
{
    switch (Uniform(rng, 0, 7)) {
    case 0: return 0;
    case 1: return Uniform(rng, -50, -1);
    case 2: return Uniform(rng, 101, 1000);
    case 3: return OneOf(rng, {INT_MAX, INT_MIN, 100});
    default: return Uniform(rng, 1, 40);
    }
}

// A side of a bitmap: often 1, else up to `most`.
inline int RandomSide(std::mt19937& rng, int most)
{
    if (Chance(rng, 12))
        return 1;
    return Chance(rng, 40) ? Uniform(rng, 1, 8) : Uniform(rng, 1, most);
}

// ---------------------------------------------------------------------------
// Pictures: what a bitmap holds, top row first

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    Picture() = default;
    Picture(int w, int h, COLORREF fill) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    bool Empty() const { return pixels.empty(); }
    bool Inside(long long x, long long y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    COLORREF At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    void Set(int x, int y, COLORREF c) { pixels[size_t(y) * size_t(width) + size_t(x)] = c; }
};

inline bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetBValue(a) - GetBValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetRValue(a) - GetRValue(b)) <= tolerance;
}

// Random calls are made one statement at a time: the order in which function
// arguments are evaluated differs between compilers, and a seed must give the
// same case everywhere.
inline COLORREF RandomColorIn(std::mt19937& rng, int redLow, int redHigh, int greenLow, int greenHigh, int blueLow,
                              int blueHigh)
{
    const int r = Uniform(rng, redLow, redHigh);
    const int g = Uniform(rng, greenLow, greenHigh);
    const int b = Uniform(rng, blueLow, blueHigh);
    return RGB(r, g, b);
}

inline COLORREF RandomColor(std::mt19937& rng)
{
    return RandomColorIn(rng, 0, 255, 0, 255, 0, 255);
}

inline COLORREF Nudge(std::mt19937& rng, COLORREF c, int spread)
{
    auto channel = [&](int v) { return std::min(255, std::max(0, v + Uniform(rng, -spread, spread))); };
    const int r = channel(GetRValue(c));
    const int g = channel(GetGValue(c));
    const int b = channel(GetBValue(c));
    return RGB(r, g, b);
}

// Noise, a few colours, a few close colours (partial matches everywhere), or
// black and white.
inline Picture RandomPicture(std::mt19937& rng, int w, int h)
{
    Picture p(w, h, kBlack);
    std::vector<COLORREF> colors;
    const int style = Uniform(rng, 0, 3);
    if (style == 1) {
        for (int i = Uniform(rng, 1, 5); i > 0; --i)
            colors.push_back(RandomColor(rng));
    } else if (style == 2) {
        const COLORREF base = RandomColor(rng);
        for (int i = Uniform(rng, 2, 5); i > 0; --i)
            colors.push_back(Nudge(rng, base, 30));
    } else if (style == 3) {
        colors = {kBlack, kWhite};
    }
    for (COLORREF& c : p.pixels)
        c = colors.empty() ? RandomColor(rng) : colors[size_t(Uniform(rng, 0, int(colors.size()) - 1))];
    return p;
}

// A random picture of a random size up to mostWidth x mostHeight.
inline Picture RandomSizedPicture(std::mt19937& rng, int mostWidth, int mostHeight)
{
    const int w = RandomSide(rng, mostWidth);
    const int h = RandomSide(rng, mostHeight);
    return RandomPicture(rng, w, h);
}

// A w x h piece of a picture from (x, y); black where it leaves the picture.
inline Picture Cut(const Picture& p, long long x, long long y, int w, int h)
{
    Picture cut(w, h, kBlack);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (p.Inside(x + i, y + j))
                cut.Set(i, j, p.At(int(x + i), int(y + j)));
    return cut;
}

// ---------------------------------------------------------------------------
// Bitmaps of every kind the primitives may be handed

enum Kind { Dib32, Dib24, Display, Indexed8, Mono, NullHandle, DeletedHandle, PenHandle, BrushHandle };

inline const char* KindName(Kind kind)
{
    static const char* const names[] = {"32-bit DIB",        "24-bit DIB", "display bitmap", "8-bit DIB",
                                        "monochrome bitmap", "NULL",       "deleted bitmap", "pen",
                                        "hatched brush"};
    return names[kind];
}

inline Kind RandomBitmapKind(std::mt19937& rng)
{
    return OneOf(rng, {Dib32, Dib32, Dib32, Dib24, Dib24, Display, Display, Indexed8, Mono});
}

inline Kind RandomKind(std::mt19937& rng)
{
    return Chance(rng, 10) ? OneOf(rng, {NullHandle, DeletedHandle, PenHandle, BrushHandle}) : RandomBitmapKind(rng);
}

inline HBITMAP MakeDib24(const Picture& p)
{
    void* bits = nullptr;
    HBITMAP bitmap = testdib::Make(p.width, p.height, 24, &bits);  // bottom-up
    if (!bitmap)
        return nullptr;
    const size_t stride = testdib::Stride(p.width, 24);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            BYTE* b = static_cast<BYTE*>(bits) + size_t(p.height - 1 - y) * stride + size_t(x) * 3;
            b[0] = GetBValue(p.At(x, y));
            b[1] = GetGValue(p.At(x, y));
            b[2] = GetRValue(p.At(x, y));
        }
    return bitmap;
}

// Entry 0 is black, so that what BLACKNESS paints is black here too; unused
// entries stay black.
inline HBITMAP MakeDib8(const Picture& p, std::vector<COLORREF>* palette)
{
    palette->assign(256, kBlack);
    int used = 1;
    std::vector<BYTE> indices(p.pixels.size());
    for (size_t k = 0; k < p.pixels.size(); ++k) {
        int index = 0;
        while (index < used && (*palette)[size_t(index)] != p.pixels[k])
            ++index;
        if (index == used) {
            if (used < 256)
                (*palette)[size_t(used++)] = p.pixels[k];
            else
                index = int(k % 256);
        }
        indices[k] = BYTE(index);
    }
    void* bits = nullptr;
    HBITMAP bitmap = testdib::Make(p.width, p.height, 8, &bits, *palette);  // bottom-up
    if (!bitmap)
        return nullptr;
    const size_t stride = testdib::Stride(p.width, 8);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            static_cast<BYTE*>(bits)[size_t(p.height - 1 - y) * stride + size_t(x)] =
                indices[size_t(y) * size_t(p.width) + size_t(x)];
    return bitmap;
}

// A monochrome device bitmap: light pixels become white, the others black.
inline HBITMAP MakeMono(const Picture& p)
{
    const size_t stride = (size_t(p.width) + 15) / 16 * 2;
    std::vector<BYTE> bits(stride * size_t(p.height), 0);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const COLORREF c = p.At(x, y);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 384)
                bits[size_t(y) * stride + size_t(x) / 8] |= BYTE(0x80 >> (x % 8));
        }
    return CreateBitmap(p.width, p.height, 1, 1, bits.data());
}

// One bitmap (or a handle that is none) for one case, with what it really
// holds read back through GetDIBits; deleted at the end of the case.
class TestBitmap {
public:
    TestBitmap(Kind kind, const Picture& content) : kind_(kind)
    {
        const auto pixel = [&](int x, int y) { return content.At(x, y); };
        switch (kind) {
        case Dib32: handle_ = testwin::MakeDib32(content.width, content.height, pixel); break;
        case Dib24: handle_ = MakeDib24(content); break;
        case Display: handle_ = testwin::MakeDisplayBitmap(content.width, content.height, pixel); break;
        case Indexed8: handle_ = MakeDib8(content, &palette_); break;
        case Mono:
            handle_ = MakeMono(content);
            palette_ = {kBlack, kWhite};
            break;
        case NullHandle: break;
        case DeletedHandle:
            handle_ = CreateBitmap(2, 2, 1, 32, nullptr);
            DeleteObject(handle_);
            owned_ = false;
            return;
        case PenHandle: handle_ = CreatePen(PS_SOLID, 1 + int(content.width % 3), content.pixels[0]); break;
        case BrushHandle: handle_ = CreateHatchBrush(HS_CROSS, content.pixels[0] | 0x808080); break;
        }
        owned_ = handle_ != nullptr;
        if (kind <= Mono && handle_) {
            int w = 0, h = 0;
            pixels_.pixels = testwin::ReadPixels(get(), &w, &h);
            pixels_.width = w;
            pixels_.height = h;
        }
    }
    ~TestBitmap()
    {
        if (owned_)
            DeleteObject(handle_);
    }
    TestBitmap(const TestBitmap&) = delete;
    TestBitmap& operator=(const TestBitmap&) = delete;

    HBITMAP get() const { return static_cast<HBITMAP>(handle_); }
    Kind kind() const { return kind_; }
    bool Readable() const { return kind_ <= Mono && handle_ && !pixels_.Empty(); }
    // 8 bits per pixel or fewer: the searches compare exact palette colours.
    bool Indexed() const { return kind_ == Indexed8 || kind_ == Mono; }
    const Picture& pixels() const { return pixels_; }
    const std::vector<COLORREF>& palette() const { return palette_; }
    std::string Describe() const
    {
        return std::to_string(pixels_.width) + "x" + std::to_string(pixels_.height) + " " + KindName(kind_);
    }

private:
    Kind kind_;
    HGDIOBJ handle_ = nullptr;
    bool owned_ = false;
    Picture pixels_;
    std::vector<COLORREF> palette_;
};

// windowSnapshot for one case; put back to NULL on every path.
class SnapshotScope {
public:
    explicit SnapshotScope(HBITMAP snapshot) { windowSnapshot = snapshot; }
    ~SnapshotScope() { windowSnapshot = nullptr; }
    SnapshotScope(const SnapshotScope&) = delete;
    SnapshotScope& operator=(const SnapshotScope&) = delete;
};

// An invisible window: the window variants draw their debug frames on it.
inline HWND FrameWindow()
{
    struct Holder {
        HWND window = CreateWindowExA(0, "STATIC", "random input", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        ~Holder() { DestroyWindow(window); }
    };
    static Holder holder;
    return holder.window;
}

// ---------------------------------------------------------------------------
// Areas

// One axis of an area: inside, partly or wholly outside, reversed, empty, at
// the ends of the int range, so long that its size overflows 32 bits, (with
// huge) one whose size fits in 32 bits but holds no bitmap, or (with
// wrapping) one reversed across the whole range, whose high - low wraps round
// to a small positive number in 32 bits.
struct Span {
    LONG low;
    LONG high;
    bool huge;
};

inline Span RandomSpan(std::mt19937& rng, int size, bool huge, bool wrapping = false)
{
    LONG low = 0, high = 0;
    int shape = Uniform(rng, 0, huge ? 13 : 12);
    // Drawn only when asked for: the other users' cases, and the fixed
    // regression cases among them, stay as they were found.
    if (wrapping && Chance(rng, 8))
        shape = 14;
    switch (shape) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:  // inside
        low = Uniform(rng, 0, size - 1);
        high = Uniform(rng, low, size - 1);
        break;
    case 5:
    case 6:  // partly outside
        low = Uniform(rng, -15, size + 3);
        high = low + Uniform(rng, 0, size + 15);
        break;
    case 7:  // wholly outside
        if (Chance(rng, 50)) {
            low = size + Uniform(rng, 0, 40);
            high = low + Uniform(rng, 0, 20);
        } else {
            high = -1 - Uniform(rng, 0, 40);
            low = high - Uniform(rng, 0, 20);
        }
        break;
    case 8:  // reversed
        low = Uniform(rng, -5, size + 5);
        high = low - Uniform(rng, 1, 30);
        break;
    case 9:  // empty or one pixel
        low = Uniform(rng, -2, size + 2);
        high = low - Uniform(rng, 0, 1);
        break;
    case 10:  // at the top of the int range (sometimes reversed)
        high = INT_MAX - Uniform(rng, 0, 3);
        low = high - Uniform(rng, -std::min(2, int(INT_MAX - high)), 20);
        break;
    case 11:  // at the bottom of the int range (sometimes reversed)
        low = INT_MIN + Uniform(rng, 0, 3);
        high = low + Uniform(rng, low == INT_MIN ? 0 : -1, 20);
        break;
    case 12:  // right - left + 1 does not fit in 32 bits
        if (Chance(rng, 25)) {
            low = INT_MIN;
            high = INT_MAX;
        } else {
            low = INT_MIN + Uniform(rng, 0, 1000);
            high = static_cast<LONG>(static_cast<long long>(low) + INT_MAX + Uniform(rng, 0, 1000));
        }
        break;
    case 14:  // reversed across the whole range
        low = INT_MAX - Uniform(rng, 0, 3);
        high = INT_MIN + Uniform(rng, 0, 3);
        break;
    default:  // fits, but far too large for a bitmap
        low = Uniform(rng, -100, 100);
        high = low + (1 << 27) + Uniform(rng, 0, 1 << 28);
        return {low, high, true};
    }
    return {low, high, false};
}

inline RECT RandomArea(std::mt19937& rng, int width, int height, bool huge, bool wrapping = false)
{
    Span x = RandomSpan(rng, width, huge, wrapping);
    Span y = RandomSpan(rng, height, huge, wrapping);
    // A bitmap huge on one axis alone might still be made (slowly); make both
    // axes huge so that no system can.
    if (x.huge != y.huge) {
        Span& other = x.huge ? y : x;
        other.low = Uniform(rng, -100, 100);
        other.high = other.low + (1 << 27) + Uniform(rng, 0, 1000);
    }
    return RECT{x.low, y.low, x.high, y.high};
}

inline std::string Str(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

inline std::string Str(POINT p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// A new bitmap of w x h: none when it holds no pixel or a side does not fit in
// an int; one when it is small; either when it is too large for memory.
enum class CropOutcome { None, Made, Either };

inline CropOutcome ExpectedBitmap(long long w, long long h)
{
    if (w <= 0 || h <= 0 || w > INT_MAX || h > INT_MAX)
        return CropOutcome::None;
    return w * h <= (1 << 22) ? CropOutcome::Made : CropOutcome::Either;
}

// A crop of an area with both edges inside.
inline CropOutcome ExpectedCrop(const RECT& area)
{
    return ExpectedBitmap(static_cast<long long>(area.right) - area.left + 1,
                          static_cast<long long>(area.bottom) - area.top + 1);
}

inline Picture CropOf(const Picture& p, const RECT& area)
{
    return Cut(p, area.left, area.top, int(area.right - area.left + 1), int(area.bottom - area.top + 1));
}

}  // namespace randominput
