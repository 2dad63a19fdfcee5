#include "settings/ModulePath.h"

#include <windows.h>

#include <vector>

CString GetModulePath()
{
    // The longest path the system supports is 32767 characters.
    for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
        std::vector<char> buffer(size, '\0');
        const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), size);
        if (length == 0)
            return CString();
        if (length < size)
            return CString(buffer.data(), static_cast<int>(length));
    }
    return CString();
}
