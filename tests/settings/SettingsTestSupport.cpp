/*
 * Shared helpers for the settings tests: they find the settings file through a fresh CConfig, so
 * the tests use the same path the program computes, and they read and write it as raw bytes with
 * no newline translation. FreshSettingsTest removes the file and resets the option values both
 * before and after each test.
 */
#include "SettingsTestSupport.h"

#include <windows.h>

#include <fstream>
#include <iterator>

#include "settings/Config.h"
#include "settings/OptionValues.h"

std::string SettingsPath()
{
    return CConfig().GetPath();
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveFile(const std::string& path)
{
    // Clearing the attributes first lets DeleteFileA remove a read-only file; both results are
    // ignored, so a missing file is not an error.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
}

void FreshSettingsTest::SetUp()
{
    RemoveFile(SettingsPath());
    ResetOptionValuesToDefaults();
}

void FreshSettingsTest::TearDown()
{
    RemoveFile(SettingsPath());
    ResetOptionValuesToDefaults();
}
