#pragma once
// Screen snapshot of the game window and the regions cut from it. Rectangles
// include both their right and bottom edges, except CaptureDCRect's. New bitmaps
// go to the caller, who deletes them with DeleteObject.
#include <windows.h>

// The screen pixels at the whole game window's rectangle, one column wider and
// one row taller than the window, in the display's format; NULL at start.
extern HBITMAP windowSnapshot;

// Deletes windowSnapshot, if there is one, and sets it to NULL.
void FreeWindowSnapshot();

// The owner of windowSnapshot: whoever takes the snapshots holds one (the
// program's game screen does), and the snapshot is freed when it goes.
class WindowSnapshotOwner {
public:
    WindowSnapshotOwner() = default;
    ~WindowSnapshotOwner() { FreeWindowSnapshot(); }
    WindowSnapshotOwner(const WindowSnapshotOwner&) = delete;
    WindowSnapshotOwner& operator=(const WindowSnapshotOwner&) = delete;
};

// Replaces *snapshot (deleting the old bitmap) with a capture of the screen at
// the window's rectangle, right and bottom edges included.
void SnapshotWindow(HWND window, HBITMAP* snapshot);
// For the desktop window a live capture of the screen; for any other window a
// crop of windowSnapshot (frame is then unused). *out is NULL when nothing
// could be cut (see CropBitmap).
void CaptureRegion(HWND window, RECT area, HBITMAP* out, bool frame);
// Copies area of source into a new bitmap of the source's format. Parts of the
// area beyond the source are black. Without a source, or for an area with no
// pixels (right < left or bottom < top), *out is NULL and the result false.
bool CropBitmap(HBITMAP source, RECT area, HBITMAP* out);
// Copies area of the window's whole-window DC; frame outlines the area on the
// window afterwards. The bitmap is handed out even when the copy fails.
bool CaptureWindowDCRect(HWND window, RECT area, HBITMAP* out, bool frame);
// Copies *rect (right and bottom edges outside) of a DC that the caller holds.
bool CaptureDCRect(HDC source, const RECT* rect, HBITMAP* out);
// right - left + 1 of an area with both edges inside, worked out in 64 bits;
// 0 when the area holds no pixel that way or the side does not fit in a LONG.
LONG AreaSide(LONG low, LONG high);
