#pragma once
// Scoped GDI helpers: each frees what it took, on every path, and remembers
// what the release needs (which window a DC came from). A selection that puts
// the previous object back is framework/ScopedSelection.h's ScopedSelection.
#include <windows.h>

// A DC from GetDC or GetWindowDC, released to the window it came from.
class ScopedWindowDC {
public:
    enum Kind { Client, WholeWindow };
    explicit ScopedWindowDC(HWND window, Kind kind = Client)
        : window_(window), dc_(kind == WholeWindow ? GetWindowDC(window) : GetDC(window))
    {
    }
    ~ScopedWindowDC()
    {
        if (dc_)
            ReleaseDC(window_, dc_);
    }
    ScopedWindowDC(const ScopedWindowDC&) = delete;
    ScopedWindowDC& operator=(const ScopedWindowDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A memory DC from CreateCompatibleDC, deleted at the end of the scope.
class ScopedMemoryDC {
public:
    explicit ScopedMemoryDC(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
    ~ScopedMemoryDC()
    {
        if (dc_)
            DeleteDC(dc_);
    }
    ScopedMemoryDC(const ScopedMemoryDC&) = delete;
    ScopedMemoryDC& operator=(const ScopedMemoryDC&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// Owns a GDI object (bitmap, pen...) and deletes it; release() hands it on.
class ScopedGdiObject {
public:
    explicit ScopedGdiObject(HGDIOBJ object = nullptr) : object_(object) {}
    ~ScopedGdiObject()
    {
        if (object_)
            DeleteObject(object_);
    }
    ScopedGdiObject(ScopedGdiObject&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    ScopedGdiObject& operator=(ScopedGdiObject&& other) noexcept
    {
        if (this != &other) {
            if (object_)
                DeleteObject(object_);
            object_ = other.object_;
            other.object_ = nullptr;
        }
        return *this;
    }
    ScopedGdiObject(const ScopedGdiObject&) = delete;
    ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;
    HGDIOBJ get() const { return object_; }
    HBITMAP bitmap() const { return static_cast<HBITMAP>(object_); }
    HGDIOBJ release()
    {
        HGDIOBJ o = object_;
        object_ = nullptr;
        return o;
    }

private:
    HGDIOBJ object_;
};
