/*
 * Writes one line per call, prefixed with the tick count in milliseconds and formatted
 * printf-style, then flushes. Calls made before a successful Open write nothing.
 */
#include "tools/gamesim/SimLog.h"

#include <windows.h>
#include <cstdarg>

namespace gamesim {

SimLog::~SimLog()
{
    if (file_)
        std::fclose(file_);
}

bool SimLog::Open(const std::string& path)
{
    if (file_)
        std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void SimLog::Line(const char* format, ...)
{
    if (!file_)
        return;
    std::fprintf(file_, "%lu ", static_cast<unsigned long>(GetTickCount()));
    va_list args;
    va_start(args, format);
    std::vfprintf(file_, format, args);
    va_end(args);
    std::fputc('\n', file_);
    std::fflush(file_);
}

}  // namespace gamesim
