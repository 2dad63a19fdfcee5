#pragma once
// The program's folder, and the joining of a folder with a file name from the options.
#include <string>

// The folder of the program's executable, without a trailing backslash
// ("C:" for a program at the root of drive C); empty when the path has no backslash.
std::string GetAppDirectory();

// The full path of fileName taken relative to baseFolder; a file name that
// carries a drive comes back unchanged. Separators of the base folder are
// normalised to single backslashes; the file name's own are kept.
std::string MakeFullPath(std::string baseFolder, const char* fileName);

// A path split the way the C runtime's _splitpath splits it: the drive is the
// first two characters when the second is a colon, the folder runs up to and
// including the last slash or backslash, the extension starts at the last dot
// after that. A part longer than the runtime's limits (drive 2, folder, name and
// extension 255 characters each) leaves all four parts empty.
struct SplitPathParts {
    std::string drive, folder, name, extension;
};
SplitPathParts SplitPath(const std::string& path);
