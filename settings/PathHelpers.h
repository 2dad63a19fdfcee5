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

// The path of a sound file from the options as the program plays it: taken
// relative to the program's folder (MakeFullPath). Empty, so that nothing is
// played, for an empty name, for a path of MAX_PATH characters or more (the
// system would open it as some other, cut name), and for a name without a
// drive while the program's folder is unknown or too long to go in front of it,
// whether the joined path would reach MAX_PATH or MakeFullPath would drop the
// folder (the name would land in the current folder or at the root of the
// current drive).
std::string SoundPathToPlay(const char* soundFile);

// A path split the way the C runtime's _splitpath splits it: the drive is the
// first two characters when the second is a colon, the folder runs up to and
// including the last slash or backslash, the extension starts at the last dot
// after that. A part longer than the runtime's limits (drive 2, folder, name and
// extension 255 characters each) leaves all four parts empty.
struct SplitPathParts {
    std::string drive, folder, name, extension;
};
SplitPathParts SplitPath(const std::string& path);
