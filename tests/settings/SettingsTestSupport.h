#pragma once
#include <gtest/gtest.h>

#include <string>

// The settings file beside the test executable, as the program finds it.
std::string SettingsPath();
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// Removes the file, read-only or not.
void RemoveFile(const std::string& path);

// No settings file before or after each test, and the option values at their
// defaults.
class FreshSettingsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
