/*
 * Counts the GDI and USER objects one module creates and frees by rewriting its import address
 * table, so that its calls to selected gdi32 and user32 functions go to hook functions here. Each
 * creating hook calls the real function through its real_ pointer and records the returned handle,
 * with its kind and creator name, in a shared map keyed by handle. Each freeing hook calls the
 * real function and drops the entry only when that call succeeds. TrackResourcesOf fills each
 * real_ pointer from the import slot before writing the hook into that slot. The reporting
 * functions read the map under the same mutex the hooks take; windows are counted separately by
 * enumeration.
 */
#include "bench/soak/ResourceTracker.h"

#include <cstring>
#include <map>
#include <mutex>

namespace {

// One entry per distinct live handle. The kind and creator come from the first Add of that handle,
// and references counts Adds not yet matched by a Remove.
struct LiveObject {
    TrackedKind kind;
    const char* creator;
    int references;  // GetDC may hand out one DC several times
};

// Guards the map, because hooks run on whatever thread of the program makes the call and the
// reporting functions may run on another.
std::mutex trackerLock;
// Never destroyed: the program's static objects free GDI objects during exit,
// after a static map would be gone.
std::map<const void*, LiveObject>& LiveObjects()
{
    static auto* objects = new std::map<const void*, LiveObject>;
    return *objects;
}

// A null handle means the real call failed, so nothing is recorded. A handle already in the map
// only gains a reference. Example: GetDC twice on one window returns the same HDC, so references
// becomes 2, and after one ReleaseDC it is still counted as live.
void Add(const void* handle, TrackedKind kind, const char* creator)
{
    if (!handle)
        return;
    std::lock_guard<std::mutex> lock(trackerLock);
    auto found = LiveObjects().find(handle);
    if (found != LiveObjects().end())
        ++found->second.references;
    else
        LiveObjects()[handle] = LiveObject{kind, creator, 1};
}

// Handles not in the map are ignored, such as objects made before tracking began or by calls that
// are not redirected. An entry is erased when its references fall to 0.
void Remove(const void* handle)
{
    std::lock_guard<std::mutex> lock(trackerLock);
    auto found = LiveObjects().find(handle);
    if (found != LiveObjects().end() && --found->second.references <= 0)
        LiveObjects().erase(found);
}

// Returns the handle unchanged so that each hook can record and return the real result in one
// expression.
template <typename Handle>
Handle Track(Handle handle, TrackedKind kind, const char* creator)
{
    Add(handle, kind, creator);
    return handle;
}

// Every type other than IMAGE_BITMAP is counted as Icon, so cursors from LoadImage or CopyImage
// land in the Icon count and leave it through DestroyCursor.
TrackedKind ImageKind(UINT type)
{
    return type == IMAGE_BITMAP ? TrackedKind::Bitmap : TrackedKind::Icon;
}

// The real functions, taken from their DLLs when the imports are redirected.
#define REAL(name) decltype(&::name) real_##name = nullptr
// Each pointer has the exact type of its Win32 function and stays null until TrackResourcesOf
// copies the original import slot into it; the hooks call through it without a null check.
REAL(CreateCompatibleDC);
REAL(CreateDCA);
REAL(CreateDCW);
REAL(DeleteDC);
REAL(CreateCompatibleBitmap);
REAL(CreateBitmap);
REAL(CreateBitmapIndirect);
REAL(CreateDIBSection);
REAL(CreateDIBitmap);
REAL(CreateSolidBrush);
REAL(CreatePatternBrush);
REAL(CreateBrushIndirect);
REAL(CreateHatchBrush);
REAL(CreatePen);
REAL(CreatePenIndirect);
REAL(ExtCreatePen);
REAL(CreateFontA);
REAL(CreateFontW);
REAL(CreateFontIndirectA);
REAL(CreateFontIndirectW);
REAL(CreateRectRgn);
REAL(CreateRectRgnIndirect);
REAL(CreateRoundRectRgn);
REAL(CreateEllipticRgn);
REAL(CreatePolygonRgn);
REAL(ExtCreateRegion);
REAL(DeleteObject);
REAL(GetDC);
REAL(GetWindowDC);
REAL(GetDCEx);
REAL(ReleaseDC);
REAL(LoadBitmapA);
REAL(LoadImageA);
REAL(LoadImageW);
REAL(CopyImage);
REAL(CopyIcon);
REAL(CreateIconIndirect);
REAL(GetIconInfo);
REAL(DestroyIcon);
REAL(DestroyCursor);
REAL(CreateMenu);
REAL(CreatePopupMenu);
REAL(LoadMenuA);
REAL(LoadMenuW);
REAL(DestroyMenu);
REAL(SetWindowRgn);
#undef REAL

// Each creating hook passes every argument through unchanged. The creator string is the key
// LiveObjectsByCreator groups by.
HDC WINAPI HookCreateCompatibleDC(HDC dc)
{
    return Track(real_CreateCompatibleDC(dc), TrackedKind::Dc, "CreateCompatibleDC");
}
HDC WINAPI HookCreateDCA(LPCSTR d, LPCSTR n, LPCSTR o, const DEVMODEA* m)
{
    return Track(real_CreateDCA(d, n, o, m), TrackedKind::Dc, "CreateDCA");
}
HDC WINAPI HookCreateDCW(LPCWSTR d, LPCWSTR n, LPCWSTR o, const DEVMODEW* m)
{
    return Track(real_CreateDCW(d, n, o, m), TrackedKind::Dc, "CreateDCW");
}
// The entry is removed only on success, so a failed delete leaves the object counted as live.
BOOL WINAPI HookDeleteDC(HDC dc)
{
    const BOOL ok = real_DeleteDC(dc);
    if (ok)
        Remove(dc);
    return ok;
}

HBITMAP WINAPI HookCreateCompatibleBitmap(HDC dc, int w, int h)
{
    return Track(real_CreateCompatibleBitmap(dc, w, h), TrackedKind::Bitmap, "CreateCompatibleBitmap");
}
HBITMAP WINAPI HookCreateBitmap(int w, int h, UINT p, UINT b, const void* bits)
{
    return Track(real_CreateBitmap(w, h, p, b, bits), TrackedKind::Bitmap, "CreateBitmap");
}
HBITMAP WINAPI HookCreateBitmapIndirect(const BITMAP* bm)
{
    return Track(real_CreateBitmapIndirect(bm), TrackedKind::Bitmap, "CreateBitmapIndirect");
}
HBITMAP WINAPI HookCreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                    DWORD offset)
{
    return Track(real_CreateDIBSection(dc, info, usage, bits, section, offset), TrackedKind::Bitmap,
                 "CreateDIBSection");
}
HBITMAP WINAPI HookCreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                                  const BITMAPINFO* info, UINT usage)
{
    return Track(real_CreateDIBitmap(dc, header, init, bits, info, usage), TrackedKind::Bitmap, "CreateDIBitmap");
}

HBRUSH WINAPI HookCreateSolidBrush(COLORREF c)
{
    return Track(real_CreateSolidBrush(c), TrackedKind::Brush, "CreateSolidBrush");
}
HBRUSH WINAPI HookCreatePatternBrush(HBITMAP bm)
{
    return Track(real_CreatePatternBrush(bm), TrackedKind::Brush, "CreatePatternBrush");
}
HBRUSH WINAPI HookCreateBrushIndirect(const LOGBRUSH* lb)
{
    return Track(real_CreateBrushIndirect(lb), TrackedKind::Brush, "CreateBrushIndirect");
}
HBRUSH WINAPI HookCreateHatchBrush(int style, COLORREF c)
{
    return Track(real_CreateHatchBrush(style, c), TrackedKind::Brush, "CreateHatchBrush");
}

HPEN WINAPI HookCreatePen(int style, int width, COLORREF c)
{
    return Track(real_CreatePen(style, width, c), TrackedKind::Pen, "CreatePen");
}
HPEN WINAPI HookCreatePenIndirect(const LOGPEN* lp)
{
    return Track(real_CreatePenIndirect(lp), TrackedKind::Pen, "CreatePenIndirect");
}
HPEN WINAPI HookExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* lb, DWORD count, const DWORD* styles)
{
    return Track(real_ExtCreatePen(style, width, lb, count, styles), TrackedKind::Pen, "ExtCreatePen");
}

HFONT WINAPI HookCreateFontA(int h, int w, int e, int o, int weight, DWORD i, DWORD u, DWORD s, DWORD cs, DWORD op,
                             DWORD cp, DWORD q, DWORD pf, LPCSTR face)
{
    return Track(real_CreateFontA(h, w, e, o, weight, i, u, s, cs, op, cp, q, pf, face), TrackedKind::Font,
                 "CreateFontA");
}
HFONT WINAPI HookCreateFontW(int h, int w, int e, int o, int weight, DWORD i, DWORD u, DWORD s, DWORD cs, DWORD op,
                             DWORD cp, DWORD q, DWORD pf, LPCWSTR face)
{
    return Track(real_CreateFontW(h, w, e, o, weight, i, u, s, cs, op, cp, q, pf, face), TrackedKind::Font,
                 "CreateFontW");
}
HFONT WINAPI HookCreateFontIndirectA(const LOGFONTA* lf)
{
    return Track(real_CreateFontIndirectA(lf), TrackedKind::Font, "CreateFontIndirectA");
}
HFONT WINAPI HookCreateFontIndirectW(const LOGFONTW* lf)
{
    return Track(real_CreateFontIndirectW(lf), TrackedKind::Font, "CreateFontIndirectW");
}

HRGN WINAPI HookCreateRectRgn(int l, int t, int r, int b)
{
    return Track(real_CreateRectRgn(l, t, r, b), TrackedKind::Region, "CreateRectRgn");
}
HRGN WINAPI HookCreateRectRgnIndirect(const RECT* rc)
{
    return Track(real_CreateRectRgnIndirect(rc), TrackedKind::Region, "CreateRectRgnIndirect");
}
HRGN WINAPI HookCreateRoundRectRgn(int l, int t, int r, int b, int w, int h)
{
    return Track(real_CreateRoundRectRgn(l, t, r, b, w, h), TrackedKind::Region, "CreateRoundRectRgn");
}
HRGN WINAPI HookCreateEllipticRgn(int l, int t, int r, int b)
{
    return Track(real_CreateEllipticRgn(l, t, r, b), TrackedKind::Region, "CreateEllipticRgn");
}
HRGN WINAPI HookCreatePolygonRgn(const POINT* points, int count, int mode)
{
    return Track(real_CreatePolygonRgn(points, count, mode), TrackedKind::Region, "CreatePolygonRgn");
}
HRGN WINAPI HookExtCreateRegion(const XFORM* x, DWORD count, const RGNDATA* data)
{
    return Track(real_ExtCreateRegion(x, count, data), TrackedKind::Region, "ExtCreateRegion");
}

// Frees bitmaps, brushes, pens, fonts and regions alike; since the map is keyed by handle alone,
// this one hook untracks every one of those kinds.
BOOL WINAPI HookDeleteObject(HGDIOBJ object)
{
    const BOOL ok = real_DeleteObject(object);
    if (ok)
        Remove(object);
    return ok;
}

// A window's DC may be returned again while still held; the reference count in Add keeps one entry
// for it.
HDC WINAPI HookGetDC(HWND w)
{
    return Track(real_GetDC(w), TrackedKind::Dc, "GetDC");
}
HDC WINAPI HookGetWindowDC(HWND w)
{
    return Track(real_GetWindowDC(w), TrackedKind::Dc, "GetWindowDC");
}
HDC WINAPI HookGetDCEx(HWND w, HRGN clip, DWORD flags)
{
    return Track(real_GetDCEx(w, clip, flags), TrackedKind::Dc, "GetDCEx");
}
// ReleaseDC returns 0 when the DC was not released, and then the entry stays.
int WINAPI HookReleaseDC(HWND w, HDC dc)
{
    const int released = real_ReleaseDC(w, dc);
    if (released)
        Remove(dc);
    return released;
}

HBITMAP WINAPI HookLoadBitmapA(HINSTANCE i, LPCSTR name)
{
    return Track(real_LoadBitmapA(i, name), TrackedKind::Bitmap, "LoadBitmapA");
}
// Shared images belong to the system and are never freed by the program.
HANDLE WINAPI HookLoadImageA(HINSTANCE i, LPCSTR name, UINT type, int w, int h, UINT flags)
{
    HANDLE image = real_LoadImageA(i, name, type, w, h, flags);
    // A failed load returns null, which Add ignores.
    return (flags & LR_SHARED) ? image : Track(image, ImageKind(type), "LoadImageA");
}
HANDLE WINAPI HookLoadImageW(HINSTANCE i, LPCWSTR name, UINT type, int w, int h, UINT flags)
{
    HANDLE image = real_LoadImageW(i, name, type, w, h, flags);
    return (flags & LR_SHARED) ? image : Track(image, ImageKind(type), "LoadImageW");
}
HANDLE WINAPI HookCopyImage(HANDLE original, UINT type, int w, int h, UINT flags)
{
    HANDLE copy = real_CopyImage(original, type, w, h, flags);
    // With LR_COPYDELETEORG the real call frees the original, so its entry goes. This happens only
    // when a distinct copy came back.
    if (copy && (flags & LR_COPYDELETEORG) && copy != original)
        Remove(original);
    return Track(copy, ImageKind(type), "CopyImage");
}
HICON WINAPI HookCopyIcon(HICON icon)
{
    return Track(real_CopyIcon(icon), TrackedKind::Icon, "CopyIcon");
}
HICON WINAPI HookCreateIconIndirect(PICONINFO info)
{
    return Track(real_CreateIconIndirect(info), TrackedKind::Icon, "CreateIconIndirect");
}
// GetIconInfo makes two bitmaps that the caller must delete.
BOOL WINAPI HookGetIconInfo(HICON icon, PICONINFO info)
{
    const BOOL ok = real_GetIconInfo(icon, info);
    if (ok && info) {
        // Add skips null handles, so an icon that has no colour bitmap adds only its mask.
        Add(info->hbmMask, TrackedKind::Bitmap, "GetIconInfo");
        Add(info->hbmColor, TrackedKind::Bitmap, "GetIconInfo");
    }
    return ok;
}
BOOL WINAPI HookDestroyIcon(HICON icon)
{
    const BOOL ok = real_DestroyIcon(icon);
    if (ok)
        Remove(icon);
    return ok;
}
// Cursors are recorded as Icon, so this removes from the same count that DestroyIcon does.
BOOL WINAPI HookDestroyCursor(HCURSOR cursor)
{
    const BOOL ok = real_DestroyCursor(cursor);
    if (ok)
        Remove(cursor);
    return ok;
}

HMENU WINAPI HookCreateMenu()
{
    return Track(real_CreateMenu(), TrackedKind::Menu, "CreateMenu");
}
HMENU WINAPI HookCreatePopupMenu()
{
    return Track(real_CreatePopupMenu(), TrackedKind::Menu, "CreatePopupMenu");
}
HMENU WINAPI HookLoadMenuA(HINSTANCE i, LPCSTR name)
{
    return Track(real_LoadMenuA(i, name), TrackedKind::Menu, "LoadMenuA");
}
HMENU WINAPI HookLoadMenuW(HINSTANCE i, LPCWSTR name)
{
    return Track(real_LoadMenuW(i, name), TrackedKind::Menu, "LoadMenuW");
}
BOOL WINAPI HookDestroyMenu(HMENU menu)
{
    const BOOL ok = real_DestroyMenu(menu);
    if (ok)
        Remove(menu);
    return ok;
}

// A region given to a window belongs to the system from then on.
int WINAPI HookSetWindowRgn(HWND w, HRGN region, BOOL redraw)
{
    const int ok = real_SetWindowRgn(w, region, redraw);
    // A null region only clears the window's region, so there is nothing to untrack.
    if (ok && region)
        Remove(region);
    return ok;
}

// One row per redirected function. dll is compared without regard to case and name exactly. real
// points at the real_ variable that TrackResourcesOf fills.
struct Redirect {
    const char* dll;
    const char* name;
    void* hook;
    void** real;
};

// Pairs Hook##name with real_##name, so each redirected function needs both a REAL line and a hook
// with the matching name.
#define REDIRECT(dll, name)                                                                      \
    {                                                                                            \
        dll, #name, reinterpret_cast<void*>(&Hook##name), reinterpret_cast<void**>(&real_##name) \
    }
const Redirect redirects[] = {
    REDIRECT("gdi32.dll", CreateCompatibleDC),
    REDIRECT("gdi32.dll", CreateDCA),
    REDIRECT("gdi32.dll", CreateDCW),
    REDIRECT("gdi32.dll", DeleteDC),
    REDIRECT("gdi32.dll", CreateCompatibleBitmap),
    REDIRECT("gdi32.dll", CreateBitmap),
    REDIRECT("gdi32.dll", CreateBitmapIndirect),
    REDIRECT("gdi32.dll", CreateDIBSection),
    REDIRECT("gdi32.dll", CreateDIBitmap),
    REDIRECT("gdi32.dll", CreateSolidBrush),
    REDIRECT("gdi32.dll", CreatePatternBrush),
    REDIRECT("gdi32.dll", CreateBrushIndirect),
    REDIRECT("gdi32.dll", CreateHatchBrush),
    REDIRECT("gdi32.dll", CreatePen),
    REDIRECT("gdi32.dll", CreatePenIndirect),
    REDIRECT("gdi32.dll", ExtCreatePen),
    REDIRECT("gdi32.dll", CreateFontA),
    REDIRECT("gdi32.dll", CreateFontW),
    REDIRECT("gdi32.dll", CreateFontIndirectA),
    REDIRECT("gdi32.dll", CreateFontIndirectW),
    REDIRECT("gdi32.dll", CreateRectRgn),
    REDIRECT("gdi32.dll", CreateRectRgnIndirect),
    REDIRECT("gdi32.dll", CreateRoundRectRgn),
    REDIRECT("gdi32.dll", CreateEllipticRgn),
    REDIRECT("gdi32.dll", CreatePolygonRgn),
    REDIRECT("gdi32.dll", ExtCreateRegion),
    REDIRECT("gdi32.dll", DeleteObject),
    REDIRECT("user32.dll", GetDC),
    REDIRECT("user32.dll", GetWindowDC),
    REDIRECT("user32.dll", GetDCEx),
    REDIRECT("user32.dll", ReleaseDC),
    REDIRECT("user32.dll", LoadBitmapA),
    REDIRECT("user32.dll", LoadImageA),
    REDIRECT("user32.dll", LoadImageW),
    REDIRECT("user32.dll", CopyImage),
    REDIRECT("user32.dll", CopyIcon),
    REDIRECT("user32.dll", CreateIconIndirect),
    REDIRECT("user32.dll", GetIconInfo),
    REDIRECT("user32.dll", DestroyIcon),
    REDIRECT("user32.dll", DestroyCursor),
    REDIRECT("user32.dll", CreateMenu),
    REDIRECT("user32.dll", CreatePopupMenu),
    REDIRECT("user32.dll", LoadMenuA),
    REDIRECT("user32.dll", LoadMenuW),
    REDIRECT("user32.dll", DestroyMenu),
    REDIRECT("user32.dll", SetWindowRgn),
};
#undef REDIRECT

// A linear scan of the table. A function the module imports under any other DLL name is left
// alone.
const Redirect* FindRedirect(const char* dll, const char* name)
{
    for (const Redirect& r : redirects)
        if (_stricmp(r.dll, dll) == 0 && std::strcmp(r.name, name) == 0)
            return &r;
    return nullptr;
}

// Import slots usually sit in read-only pages, so the slot is made writable, written, then given
// back its old protection. If the first VirtualProtect fails, the slot keeps the real function and
// its calls go untracked.
void WriteImport(void** slot, void* value)
{
    DWORD oldProtect = 0;
    if (VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &oldProtect)) {
        *slot = value;
        VirtualProtect(slot, sizeof *slot, oldProtect, &oldProtect);
    }
}

// The LPARAM carries a pointer to the int counter owned by LiveWindowsOfThisProcess.
BOOL CALLBACK CountChild(HWND, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// EnumChildWindows visits every descendant, not only the direct children.
BOOL CALLBACK CountTopLevel(HWND window, LPARAM count)
{
    // Windows of other processes are skipped along with their children.
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) {
        ++*reinterpret_cast<int*>(count);
        EnumChildWindows(window, CountChild, count);
    }
    return TRUE;
}

}  // namespace

// Sums the six GDI kinds. Windows are not part of either total.
int TrackedCounts::Gdi() const
{
    int total = 0;
    for (TrackedKind kind : {TrackedKind::Dc, TrackedKind::Bitmap, TrackedKind::Brush, TrackedKind::Pen,
                             TrackedKind::Font, TrackedKind::Region})
        total += live[static_cast<int>(kind)];
    return total;
}

int TrackedCounts::User() const
{
    // Cursors are included here because they are recorded as Icon.
    return live[static_cast<int>(TrackedKind::Icon)] + live[static_cast<int>(TrackedKind::Menu)];
}

// Walks the in-memory image: e_lfanew in the DOS header leads to the NT headers, whose import
// directory holds one descriptor per imported DLL, ending with a descriptor whose Name is zero.
bool TrackResourcesOf(HMODULE module)
{
    auto* base = reinterpret_cast<BYTE*>(module);
    if (!base)
        return false;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // A module with no import table is left untouched.
    if (!directory.VirtualAddress)
        return false;
    for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); import->Name;
         ++import) {
        const char* dll = reinterpret_cast<const char*>(base + import->Name);
        // The names come from the lookup table; the addresses to replace are in the bound table.
        const DWORD lookup = import->OriginalFirstThunk ? import->OriginalFirstThunk : import->FirstThunk;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + lookup);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        // The two tables run in step: names entry i describes slots entry i, and both end with a
        // zero entry.
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // Imports by ordinal carry no name to match, so they are never redirected.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            const Redirect* redirect = FindRedirect(dll, reinterpret_cast<const char*>(byName->Name));
            if (!redirect)
                continue;
            void** slot = reinterpret_cast<void**>(&slots->u1.Function);
            // The real pointer is filled only once. When the module is processed again, the slot
            // already holds the hook, so copying it would make the hook call itself.
            if (!*redirect->real)
                *redirect->real = *slot;
            // Skipping slots that already hold the hook makes repeated calls harmless.
            if (*slot != redirect->hook)
                WriteImport(slot, redirect->hook);
        }
    }
    // True means only that an import table was walked; it may have held none of the redirected
    // functions.
    return true;
}

// Counts map entries, not references, so one DC handed out twice by GetDC counts once.
TrackedCounts LiveTrackedObjects()
{
    TrackedCounts counts;
    std::lock_guard<std::mutex> lock(trackerLock);
    for (const auto& entry : LiveObjects())
        ++counts.live[static_cast<int>(entry.second.kind)];
    return counts;
}

// Counts are copied under the lock and formatted outside it. std::map orders the creators by name.
// Example: two CreateSolidBrush objects and one GetDC give "CreateSolidBrush=2 GetDC=1"; with
// nothing live the result is empty.
std::string LiveObjectsByCreator()
{
    std::map<std::string, int> byCreator;
    {
        std::lock_guard<std::mutex> lock(trackerLock);
        for (const auto& entry : LiveObjects())
            ++byCreator[entry.second.creator];
    }
    std::string text;
    for (const auto& entry : byCreator)
        text += (text.empty() ? "" : " ") + entry.first + "=" + std::to_string(entry.second);
    return text;
}

int LiveWindowsOfThisProcess()
{
    int count = 0;
    // EnumWindows visits top-level windows only; CountTopLevel adds each one of this process along
    // with all its descendants.
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
    return count;
}

const char* TrackedKindName(TrackedKind kind)
{
    // The names follow the enum's order, and there is no entry for Count, so kind must be one of
    // the eight real kinds.
    static const char* const names[] = {"dc", "bitmap", "brush", "pen", "font", "region", "icon", "menu"};
    return names[static_cast<int>(kind)];
}
