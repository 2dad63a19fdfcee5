/*
 * Declares a font holder whose moves hand the handle over through CGdiObject's move operations.
 * The HFONT conversion lets it be passed straight to GDI calls, giving NULL while empty.
 */
#pragma once
// CFont: an owned HFONT.
#include "framework/CGdiObject.h"

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    constexpr CFont() = default;
    CFont(CFont&&) noexcept = default;
    CFont& operator=(CFont&&) noexcept = default;

    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCSTR faceName);
    BOOL CreateFontIndirect(const LOGFONTA* font);

    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};
