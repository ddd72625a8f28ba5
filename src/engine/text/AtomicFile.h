#pragma once
// Every file the program writes goes through here: the content is written to a
// temporary file beside the target, flushed to disk and then renamed over it, so a
// failed save never destroys the earlier file.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Raises FileError naming the path when anything fails; the target is then untouched.
void WriteFileAtomically(const std::string& path, std::string_view content);

// For writers that want a file name rather than bytes (a spreadsheet library): write
// is called with the path of a new temporary file beside the target and fills it;
// the file is then flushed and renamed over the target as above. When write throws,
// the temporary file is removed and the error passes on; the target is untouched.
void WriteFileAtomicallyThrough(const std::string& path, const std::function<void(const std::string& tempPath)>& write);

// Reads a whole file; raises FileError naming the path when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace engine
