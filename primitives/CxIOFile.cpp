/*
 * Passes each call to the matching stdio function on the held FILE. Without a stream, most calls
 * answer with an empty or failing value (0, -1, false, or true for Eof), and Close succeeds.
 */
#include "primitives/CxIOFile.h"

CxIOFile::CxIOFile(FILE* stream) : stream(stream), ownsStream(stream == nullptr) {}

CxIOFile::~CxIOFile()
{
    if (stream && ownsStream)
        std::fclose(stream);
}

bool CxIOFile::Close()
{
    // A borrowed stream is never closed. An owned one is cleared after closing so the destructor
    // does not close it again.
    if (!stream || !ownsStream)
        return true;
    const int closed = std::fclose(stream);
    stream = nullptr;
    return closed == 0;
}

size_t CxIOFile::Read(void* buffer, size_t size, size_t count)
{
    return stream ? std::fread(buffer, size, count, stream) : 0;
}

size_t CxIOFile::Write(const void* buffer, size_t size, size_t count)
{
    return stream ? std::fwrite(buffer, size, count, stream) : 0;
}

bool CxIOFile::Seek(long offset, int origin)
{
    return stream ? std::fseek(stream, offset, origin) == 0 : false;
}

long CxIOFile::Tell()
{
    return stream ? std::ftell(stream) : 0;
}

long CxIOFile::Size()
{
    if (!stream)
        return -1;
    // Seeks to the end to read the size, then back to the saved position, so callers see the
    // position unchanged.
    const long position = std::ftell(stream);
    std::fseek(stream, 0, SEEK_END);
    const long size = std::ftell(stream);
    std::fseek(stream, position, SEEK_SET);
    return size;
}

bool CxIOFile::Flush()
{
    return stream ? std::fflush(stream) == 0 : false;
}

bool CxIOFile::Eof()
{
    return stream ? std::feof(stream) != 0 : true;
}

long CxIOFile::Error()
{
    return stream ? std::ferror(stream) : -1;
}

bool CxIOFile::PutC(unsigned char c)
{
    return stream ? std::fputc(c, stream) == c : false;
}

long CxIOFile::GetC()
{
    return stream ? std::fgetc(stream) : -1;
}
