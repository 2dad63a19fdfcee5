// The probe's half inside a program built like Quorvin.exe (the application
// object's file first, then the libraries). From inside the application
// object's constructor it notes which of the program's other process-wide
// objects static initialisation has already reached; from just after the
// application object's destructor it notes which of them are still alive.
// The record goes to a file beside the program.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "StartOrderProbe.h"
#include "engine/Engine.h"
#include "framework/AfxGlobals.h"
#include "primitives/DebugFrame.h"
#include "settings/OptionValues.h"
#include "state/HintSprites.h"
#include "state/RunFlags.h"

namespace {

// Objects whose construction writes non-zero bytes into storage that starts
// as zero bytes: a string points at its text, a pen and a tick count are set.
// (The engine's piece lists are left out: an empty list is zero bytes
// whether constructed or not.)
struct Watched {
    const char* name;
    const void* object;
    size_t size;
};
const Watched constructedObjects[] = {
    {"SoundFile", &SoundFile, sizeof SoundFile},
    {"stateTemplate", &stateTemplate, sizeof stateTemplate},
    {"playHintStartTick", &playHintStartTick, sizeof playHintStartTick},
    {"workerState", &workerState, sizeof workerState},
    {"lastPickState", &lastPickState, sizeof lastPickState},
    {"greenPen", &greenPen, sizeof greenPen},
    {"redPen", &redPen, sizeof redPen},
};

bool Written(const Watched& watched)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(watched.object);
    for (size_t i = 0; i < watched.size; ++i) {
        if (bytes[i])
            return true;
    }
    return false;
}

// Objects whose destruction shows: each is given a bitmap of its own, which
// its destructor deletes. They are constant-initialised, so they can take it
// before static initialisation has reached anything. (The preview is left
// out: the main dialog's hint panel drops its picture when it is built.)
struct Owner {
    const char* name;
    CTransBmp* object;
    HGDIOBJ bitmap;
};
Owner destroyedObjects[] = {
    {"elementSprites", &elementSprites[0], nullptr},
};

// Constant-initialised: filled during static initialisation.
char constructedBefore[256] = "(the application object was never constructed)";

void Append(char* text, size_t size, const char* name)
{
    const size_t used = std::strlen(text);
    std::snprintf(text + used, size - used, " %s", name);
}

void WriteRecord(const std::string& record)
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string file(path, length);
    file = file.substr(0, file.find_last_of('\\') + 1) + StartOrderRecordFile;
    HANDLE out = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(out, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    CloseHandle(out);
}

// Registered from inside the application object's constructor, so before the
// application object's destructor: it runs right after that destructor.
void __cdecl AfterApplicationObject()
{
    std::string record = "constructed before the application object:";
    record += constructedBefore;
    record += "\nalive after the application object:";
    for (const Owner& owner : destroyedObjects) {
        if (GetObjectType(owner.bitmap) != 0)
            record += std::string(" ") + owner.name;
    }
    record += AfxGetApp() ? "\napplication object destroyed: no\n" : "\napplication object destroyed: yes\n";
    WriteRecord(record);
}

}  // namespace

extern "C" __declspec(dllexport) void __cdecl StartOrderApplicationConstructing()
{
    constructedBefore[0] = '\0';
    for (const Watched& watched : constructedObjects) {
        if (Written(watched))
            Append(constructedBefore, sizeof constructedBefore, watched.name);
    }
    for (Owner& owner : destroyedObjects) {
        owner.bitmap = CreateBitmap(1, 1, 1, 1, nullptr);
        owner.object->Attach(owner.bitmap);
    }
    std::atexit(&AfterApplicationObject);
}
