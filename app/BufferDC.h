#pragma once
// CBufferDC: a paint DC whose drawing goes to an off-screen bitmap of the
// window's client area and reaches the screen in one copy when the object is
// destroyed, so a paint made of many pieces does not flicker. Both handles of
// the object are the memory DC while it lives. Without a window, or when the
// paint gave no DC, it draws straight to the paint DC.
#include "framework/CPaintDC.h"

class CBufferDC : public CPaintDC {
    DECLARE_DYNAMIC(CBufferDC)
public:
    explicit CBufferDC(CWnd* window);
    ~CBufferDC() override;

    // Copies the buffer to the window's client area.
    void Flush();

private:
    HDC savedOutputDC = nullptr;
    HDC savedAttribDC = nullptr;
    HDC memoryDC = nullptr;
    HBITMAP memoryBitmap = nullptr;
    HBITMAP previousBitmap = nullptr;
    RECT clientRect = {0, 0, 0, 0};
};
