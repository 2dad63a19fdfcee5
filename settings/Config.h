#pragma once
// CConfig: the settings file Quorvin.ini beside the program's executable.
// Short-lived: nothing is cached, every read and write goes to the file
// through the ANSI profile functions.
#include <windows.h>

#include "framework/CString.h"

class CConfig {
public:
    CConfig();
    virtual ~CConfig() = default;

    int GetInt(const char* section, const char* key, int defaultValue) const;
    CString GetString(const char* section, const char* key, const char* defaultValue) const;
    // False when the value could not be written (the file or its folder is not
    // writable, or the path is not valid).
    bool WriteString(const char* section, const char* key, const char* value) const;
    bool WriteInt(const char* section, const char* key, int value) const;

    // False when the settings file's full path does not fit in MAX_PATH: the
    // program then runs on its defaults and saves nothing, rather than reading
    // or writing a file in some other folder.
    bool IsValid() const { return path[0] != '\0'; }
    const char* GetPath() const { return path; }

    // Puts the settings file's path for the given executable path into out;
    // false (and out empty) when there is no folder or the result would not fit.
    static bool SettingsPathFor(const char* modulePath, char (&out)[MAX_PATH]);

private:
    char path[MAX_PATH];
};

constexpr const char* SettingsFileName = "Quorvin.ini";
// The longest value GetString returns, its terminator not counted.
constexpr int ConfigStringCapacity = 32767 - 1;
