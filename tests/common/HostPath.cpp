/*
 * Maps a Linux path to Wine's Z: drive, e.g. /tmp/a becomes Z:\tmp\a.
 */
#include "tests/common/HostPath.h"

std::string HostPath(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return path;
    std::string windows = "Z:" + path;
    for (char& c : windows) {
        if (c == '/')
            c = '\\';
    }
    return windows;
}
