#include "settings/ModulePath.h"

#include <windows.h>

#include <vector>

namespace {

// The longest path the system supports is 32,767 UTF-16 characters; in the
// ANSI code page one of them takes up to three bytes (UTF-8), plus the
// terminator.
constexpr DWORD LongestPathBytes = 3 * 32767 + 1;

}  // namespace

CString GetModulePath()
{
    for (DWORD size = MAX_PATH;; size = size < LongestPathBytes / 2 ? size * 2 : LongestPathBytes) {
        std::vector<char> buffer(size, '\0');
        const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), size);
        if (length == 0)
            return CString();
        if (length < size)
            return CString(buffer.data(), static_cast<int>(length));
        if (size == LongestPathBytes)
            return CString();
    }
}
