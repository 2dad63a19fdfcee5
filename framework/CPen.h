/*
 * Declares a pen holder. The three-argument constructor ignores CreatePen's result, so
 * GetSafeHandle must be checked for NULL afterwards.
 */
#pragma once
// CPen: an owned HPEN.
#include "framework/CGdiObject.h"

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    constexpr CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    CPen(CPen&&) noexcept = default;
    CPen& operator=(CPen&&) noexcept = default;

    BOOL CreatePen(int style, int width, COLORREF color);

    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};
