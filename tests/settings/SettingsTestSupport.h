#pragma once
#include <string>

// The settings file beside the test executable, as the program finds it.
std::string SettingsPath();
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// Removes the file, read-only or not.
void RemoveFile(const std::string& path);
