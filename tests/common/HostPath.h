#pragma once
#include <string>

// A path of the build machine as a Windows program under Wine sees it: a
// Linux path lies on Wine's drive Z:. A Windows path is returned unchanged.
std::string HostPath(const std::string& path);
