#include "settings/PathHelpers.h"

#include <windows.h>
#include <mbstring.h>

#include <cstring>

#include "framework/CString.h"
#include "settings/ModulePath.h"

namespace {

constexpr size_t MaxDrive = 2;
constexpr size_t MaxComponent = 255;

bool IsSeparator(char ch)
{
    return ch == '\\' || ch == '/';
}

}  // namespace

std::string GetAppDirectory()
{
    // The whole path, however long: a path cut at MAX_PATH would name another folder.
    const CString module = GetModulePath();
    const unsigned char* text = reinterpret_cast<const unsigned char*>(module.GetString());
    // Multibyte-aware: the second byte of a double-byte character may equal '\'.
    const unsigned char* slash = _mbsrchr(text, '\\');
    if (!slash)
        return std::string();
    return std::string(module.GetString(), static_cast<size_t>(slash - text));
}

SplitPathParts SplitPath(const std::string& path)
{
    SplitPathParts parts;
    size_t pos = 0;
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = path.substr(0, 2);
        pos = 2;
    }
    size_t lastSeparator = std::string::npos;
    for (size_t i = pos; i < path.size(); ++i) {
        if (IsSeparator(path[i]))
            lastSeparator = i;
    }
    if (lastSeparator != std::string::npos) {
        parts.folder = path.substr(pos, lastSeparator + 1 - pos);
        pos = lastSeparator + 1;
    }
    const std::string rest = path.substr(pos);
    const size_t dot = rest.rfind('.');
    if (dot != std::string::npos) {
        parts.name = rest.substr(0, dot);
        parts.extension = rest.substr(dot);
    } else {
        parts.name = rest;
    }
    if (parts.drive.size() > MaxDrive || parts.folder.size() > MaxComponent || parts.name.size() > MaxComponent ||
        parts.extension.size() > MaxComponent)
        return SplitPathParts();
    return parts;
}

std::string MakeFullPath(std::string baseFolder, const char* fileName)
{
    CString base(baseFolder);
    while (base.Replace('/', '\\') > 0) {
    }
    base += '\\';
    while (base.Replace("\\\\", "\\") > 0) {
    }

    const std::string name = fileName ? fileName : "";
    const SplitPathParts file = SplitPath(name);
    if (!file.drive.empty())
        return name;

    const SplitPathParts folder = SplitPath(base.str());
    // Joined as _makepath joins, but into a string that grows as needed.
    std::string result = folder.drive;
    std::string dir = folder.folder + file.folder;
    if (!dir.empty() && !IsSeparator(dir.back()))
        dir += '\\';
    result += dir;
    result += file.name;
    if (!file.extension.empty() && file.extension[0] != '.')
        result += '.';
    result += file.extension;
    return result;
}

std::string SoundPathToPlay(const char* soundFile)
{
    if (!soundFile || !*soundFile)
        return std::string();
    // The system would open a path of MAX_PATH characters or more as some
    // other, cut name.
    const size_t nameLength = std::strlen(soundFile);
    if (!SplitPath(soundFile).drive.empty())
        return nameLength < MAX_PATH ? std::string(soundFile) : std::string();
    // The name needs the whole folder in front of it: without it the name
    // would be taken from the current folder or the root of the current
    // drive. So nothing is played while the folder is unknown, while folder,
    // backslash and name (the joined path is never longer) reach MAX_PATH, or
    // while the folder is longer than MakeFullPath keeps: it drops a folder
    // whose part after the drive, with the backslash it appends, is longer
    // than the runtime's 255 characters, and a short name still fits beside
    // such a folder. It is split here as it stands; MakeFullPath first
    // collapses runs of backslashes, which can only shorten it, so a folder
    // kept here is kept there too.
    const std::string folder = GetAppDirectory();
    if (folder.empty() || folder.size() + 1 + nameLength >= MAX_PATH)
        return std::string();
    if (SplitPath(folder + '\\').folder.empty())
        return std::string();
    return MakeFullPath(folder, soundFile);
}
