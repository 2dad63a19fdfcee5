/*
 * Creates a pen only into an empty CPen; a failure leaves it empty.
 */
#include "framework/CPen.h"

IMPLEMENT_DYNAMIC(CPen, CGdiObject)

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    if (m_hObject)
        return FALSE;
    return Attach(::CreatePen(style, width, color));
}
