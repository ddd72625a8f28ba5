#pragma once
// Every file the program writes goes through here: the content is written to a
// temporary file beside the target, flushed to disk and then renamed over it, so a
// failed save never destroys the earlier file. Every file the program reads comes
// through here too, and only regular files are read: a FIFO would block for ever, a
// device such as /dev/zero would never end and a folder has no content.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Saves onto a regular file or a new name. A symbolic link is followed: the file it
// points to is replaced and the link stays. Devices, FIFOs, sockets and folders are
// refused, and so is a file the user may not write (a file without any write
// permission bit is refused even to root). An existing file keeps its permission bits
// and, where the system allows, its owner; a new one gets 0666 less the umask.
// Raises FileError naming the path and saying why, in Portuguese; the target is then
// untouched. Temporary files of earlier saves of the same file that a crash left
// behind ("<name>.tmp-" and six letters or digits, older than this program) are
// removed first.
void WriteFileAtomically(const std::string& path, std::string_view content);

// For writers that want a file name rather than bytes (a spreadsheet library): write
// is called with the path of a new temporary file beside the target and fills it;
// the file is then flushed and renamed over the target as above, with the same checks
// first. When write throws, the temporary file is removed and the error passes on;
// the target is untouched.
void WriteFileAtomicallyThrough(const std::string& path, const std::function<void(const std::string& tempPath)>& write);

// Reads a whole regular file; raises FileError naming the path when it is not one or
// cannot be read.
std::string ReadWholeFile(const std::string& path);

// Opens a regular file for reading (without blocking on a FIFO and without reading a
// device) and returns its descriptor, which the caller closes; FileError otherwise.
int OpenRegularFile(const std::string& path);

// Empty when `path` names a regular file (through links); otherwise why not, to follow
// the path in a sentence: "não existe", "não é um arquivo comum (é uma pasta)" ...
std::string RegularFileProblem(const std::string& path);

}  // namespace engine
