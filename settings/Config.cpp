/*
 * Reads and writes the settings file through the ANSI profile functions, with the path worked out
 * once in the constructor from the executable's full path. When that path cannot be built, path
 * stays empty, and every read returns its default and every write returns false without touching a
 * file.
 */
#include "settings/Config.h"

#include <mbstring.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "settings/ModulePath.h"

CConfig::CConfig()
{
    path[0] = '\0';
    SettingsPathFor(GetModulePath().str().c_str(), path);
}

bool CConfig::SettingsPathFor(const char* modulePath, char (&out)[MAX_PATH])
{
    out[0] = '\0';
    // Multibyte-aware: the second byte of a double-byte character may equal '\'.
    const unsigned char* slash = _mbsrchr(reinterpret_cast<const unsigned char*>(modulePath), '\\');
    if (!slash)
        return false;
    // Counts the backslash: for C:\Games\a.exe the slash is at index 8, so folderLength is 9.
    const size_t folderLength = static_cast<size_t>(slash - reinterpret_cast<const unsigned char*>(modulePath)) + 1;
    const size_t nameLength = std::strlen(SettingsFileName);
    // The +1 is the terminator; a path needing exactly MAX_PATH bytes with it still fits.
    if (folderLength + nameLength + 1 > MAX_PATH)
        return false;
    std::memcpy(out, modulePath, folderLength);
    // Copies the name's terminator too, so out is a complete string.
    std::memcpy(out + folderLength, SettingsFileName, nameLength + 1);
    return true;
}

int CConfig::GetInt(const char* section, const char* key, int defaultValue) const
{
    if (!IsValid())
        return defaultValue;
    return static_cast<int>(GetPrivateProfileIntA(section, key, defaultValue, path));
}

CString CConfig::GetString(const char* section, const char* key, const char* defaultValue) const
{
    if (!IsValid())
        return CString(defaultValue);
    std::vector<char> buffer(ConfigStringCapacity + 1, '\0');
    const DWORD length =
        GetPrivateProfileStringA(section, key, defaultValue, buffer.data(), static_cast<DWORD>(buffer.size()), path);
    // A value longer than the buffer comes back cut to ConfigStringCapacity characters; strnlen
    // also stops at an embedded null.
    return CString(buffer.data(), static_cast<int>(strnlen(buffer.data(), length)));
}

bool CConfig::WriteString(const char* section, const char* key, const char* value) const
{
    if (!IsValid())
        return false;
    return WritePrivateProfileStringA(section, key, value, path) != FALSE;
}

bool CConfig::WriteInt(const char* section, const char* key, int value) const
{
    char text[16];
    // Sixteen bytes hold any int: -2147483648 is 11 characters plus the terminator.
    std::snprintf(text, sizeof text, "%d", value);
    return WriteString(section, key, text);
}
