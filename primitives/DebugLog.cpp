#include "primitives/DebugLog.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

const char* const kDebugLogPath = "C:\\QuorvinDebug.log";

namespace {

bool debugLogFirstCall = true;

}  // namespace

void DebugLog(const char* format, ...)
{
    if (debugLogFirstCall) {
        DeleteFileA(kDebugLogPath);
        debugLogFirstCall = false;
    }
    FILE* file = std::fopen(kDebugLogPath, "at");
    if (!file)
        return;
    // A bounded format: a longer line is cut, never written past the buffer.
    std::vector<char> line(65536, '\0');
    va_list args;
    va_start(args, format);
    std::vsnprintf(line.data(), line.size(), format, args);
    va_end(args);
    std::fprintf(file, "%s\n", line.data());
    std::fclose(file);
}
