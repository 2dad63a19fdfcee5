#pragma once
// CPaintDC: BeginPaint in the constructor, EndPaint in the destructor. With
// no window (NULL) it paints nothing and ends nothing.
#include "framework/CDC.h"

class CWnd;

class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
    CPaintDC(CPaintDC&&) = delete;
    CPaintDC& operator=(CPaintDC&&) = delete;

    PAINTSTRUCT m_ps = {};

protected:
    HWND m_hWnd = nullptr;
};
