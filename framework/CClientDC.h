#pragma once
// CClientDC: GetDC of a window (NULL: the screen) for the object's lifetime,
// released to that same window.
#include "framework/CDC.h"

class CWnd;

class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;
    CClientDC(CClientDC&&) = delete;
    CClientDC& operator=(CClientDC&&) = delete;

protected:
    HWND m_hWnd = nullptr;
};
