#pragma once
// CTransBmp: a bitmap drawn with pure white (255, 255, 255) as its
// transparent colour, at its own size or stretched. It owns its bitmap like
// any CBitmap; without one it has the size (0, 0) and draws nothing. Nothing
// is cached: every draw builds its mask and work bitmap and frees them.
#include "framework/CBitmap.h"
#include "framework/CDC.h"
#include "framework/CSize.h"

class CTransBmp : public CBitmap {
public:
    CTransBmp() = default;
    CTransBmp(CTransBmp&&) noexcept = default;
    CTransBmp& operator=(CTransBmp&&) noexcept = default;

    CSize GetSize() const;
    // A new 1-bit mask of the bitmap's size: 1 where the bitmap is pure white,
    // 0 elsewhere. The caller deletes it. NULL without a bitmap.
    HBITMAP CreateMask(HDC reference) const;

    void DrawTransparent(HDC destination, int x, int y) const;
    void Draw(CDC* dc, int x, int y) const;
    // The whole bitmap stretched (half-tone) to width x height at (x, y); the
    // mask is stretched with it.
    void DrawTransparentStretched(HDC destination, int x, int y, int width, int height) const;
    void DrawStretched(CDC* dc, int x, int y, int width, int height) const;

private:
    void DrawMasked(HDC destination, int x, int y, int width, int height, bool stretched) const;
};
