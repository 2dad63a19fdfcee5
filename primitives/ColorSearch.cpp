#include "primitives/ColorSearch.h"

#include <cstdlib>

#include "primitives/Capture.h"
#include "primitives/CxImage.h"
#include "primitives/GdiScope.h"
#include "primitives/TemplateSearch.h"

namespace {

// Blue, green, red of the picture's pixel (x, y), y counted from the top.
struct Bgr {
    int b, g, r;
};

Bgr ColorOf(COLORREF color)
{
    return {GetBValue(color), GetGValue(color), GetRValue(color)};
}

// The buffer stores rows bottom-up: the picture's row y is the buffer's row
// H - 1 - y. 24-bit rows are read in place; indexed ones through the palette.
class PixelReader {
public:
    explicit PixelReader(const CxImage& image)
        : image_(image),
          height_(image.GetHeight()),
          stride_(image.GetEffWidth()),
          bits_(image.GetBits()),
          indexed_(image.IsIndexed())
    {
    }

    bool Indexed() const { return indexed_; }

    Bgr At(int x, int y) const
    {
        if (indexed_) {
            const RGBQUAD c = image_.GetPixelColor(x, height_ - 1 - y, false);
            return {c.rgbBlue, c.rgbGreen, c.rgbRed};
        }
        const BYTE* p = bits_ + static_cast<size_t>(height_ - 1 - y) * stride_ + 3 * static_cast<size_t>(x);
        return {p[0], p[1], p[2]};
    }

private:
    const CxImage& image_;
    int height_;
    DWORD stride_;
    const BYTE* bits_;
    bool indexed_;
};

// Blue, then green, then red, stopping at the first channel that is too far.
bool WithinTolerance(const Bgr& pixel, const Bgr& color, int tolerance)
{
    return std::abs(pixel.b - color.b) <= tolerance && std::abs(pixel.g - color.g) <= tolerance &&
           std::abs(pixel.r - color.r) <= tolerance;
}

bool Equal(const Bgr& a, const Bgr& b)
{
    return a.b == b.b && a.g == b.g && a.r == b.r;
}

bool Readable(const CxImage& image)
{
    return image.IsValid() && image.GetWidth() > 0 && image.GetHeight() > 0 &&
           (image.IsIndexed() || image.GetBits() != nullptr);
}

}  // namespace

bool FindColorPixel(HBITMAP bitmap, COLORREF color, POINT* out, RECT area, int mode, int dir, bool inclusive)
{
    // In 64 bits: an inclusive right or bottom edge at INT_MAX must not wrap
    // round to an empty area.
    long long right = area.right, bottom = area.bottom;
    if (inclusive) {
        ++right;
        ++bottom;
    }
    CxImage image;
    if (!out || !image.CreateFromHBITMAP(bitmap) || !Readable(image))
        return false;
    const LONG w = image.GetWidth();
    const LONG h = image.GetHeight();
    // Cut the area down to the bitmap; negative coordinates stop at 0 so that
    // no pixel outside the buffer is ever read.
    auto clamp = [](long long v, LONG limit) { return static_cast<LONG>(v < 0 ? 0 : (v > limit ? limit : v)); };
    const LONG x0 = clamp(area.left, w);
    const LONG x1 = clamp(right, w);
    const LONG y0 = clamp(area.top, h);
    const LONG y1 = clamp(bottom, h);
    if (x0 == w || y0 == h)
        return false;

    out->x = -1;
    out->y = -1;
    const PixelReader pixels(image);
    const Bgr wanted = ColorOf(color);
    const int tolerance = colorTolerance;
    auto matches = [&](int x, int y) {
        const Bgr p = pixels.At(x, y);
        return pixels.Indexed() ? Equal(p, wanted) : WithinTolerance(p, wanted, tolerance);
    };

    if (mode == ColorScanColumns && (dir == 0 || dir == 1)) {
        for (LONG y = y0; y < y1; ++y) {
            for (LONG x = x0; x < x1; ++x) {
                if (!matches(x, y))
                    continue;
                // Equal x never replaces: the uppermost pixel of a column wins.
                const bool better = out->x == -1 || (dir == 0 ? x < out->x : x > out->x);
                if (better) {
                    out->x = x;
                    out->y = y;
                }
            }
        }
    } else if (mode == ColorScanRows && (dir == 0 || dir == 1)) {
        const LONG rows = y1 - y0;
        for (LONG i = 0; i < rows; ++i) {
            const LONG y = dir == 0 ? y0 + i : y1 - 1 - i;
            for (LONG x = x0; x < x1; ++x) {
                if (matches(x, y)) {
                    out->x = x;
                    out->y = y;
                    return true;
                }
            }
        }
    }
    return out->x != -1 || out->y != -1;
}

int CountColorPixels(HBITMAP bitmap, COLORREF color, int tolerance)
{
    CxImage image;
    if (!image.CreateFromHBITMAP(bitmap) || !Readable(image))
        return 0;
    const PixelReader pixels(image);
    const Bgr wanted = ColorOf(color);
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (WithinTolerance(pixels.At(x, y), wanted, tolerance))
                ++count;
    return count;
}

int CountColorInWindow(HWND window, COLORREF color, RECT area, int tolerance)
{
    HBITMAP captured = nullptr;
    CaptureRegion(window, area, &captured, false);
    const ScopedGdiObject capture(captured);
    return CountColorPixels(capture.bitmap(), color, tolerance);
}

bool IsolateColor(HBITMAP source, COLORREF ink, COLORREF background, HBITMAP* out, int tolerance)
{
    if (!out)
        return false;
    CxImage image;
    if (!image.CreateFromHBITMAP(source) || !Readable(image)) {
        *out = nullptr;
        return false;
    }
    const Bgr wantedInk = ColorOf(ink);
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    bool anyInk = false;
    if (image.IsIndexed()) {
        const PixelReader pixels(image);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool isInk = WithinTolerance(pixels.At(x, y), wantedInk, tolerance);
                anyInk |= isInk;
                image.SetPixelColor(x, h - 1 - y, isInk ? ink : background);
            }
        }
    } else {
        // Exact colours are written: the glyph hash must depend only on which
        // pixels are ink.
        const Bgr bg = ColorOf(background);
        const DWORD stride = image.GetEffWidth();
        BYTE* bits = image.GetBits();
        for (int row = 0; row < h; ++row) {
            BYTE* p = bits + static_cast<size_t>(row) * stride;
            for (int x = 0; x < w; ++x, p += 3) {
                const bool isInk = WithinTolerance(Bgr{p[0], p[1], p[2]}, wantedInk, tolerance);
                anyInk |= isInk;
                const Bgr& c = isInk ? wantedInk : bg;
                p[0] = static_cast<BYTE>(c.b);
                p[1] = static_cast<BYTE>(c.g);
                p[2] = static_cast<BYTE>(c.r);
            }
        }
    }
    *out = image.MakeBitmap();
    return anyInk;
}
