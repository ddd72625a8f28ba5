#pragma once
// The temporary files of saves in progress, and the private folders the program makes
// for itself, known by name so that a signal that ends the program removes them
// instead of leaving tens of megabytes beside the user's files. Everything a signal
// handler touches here is async-signal-safe: fixed slots, atomics, open, getdents,
// unlink and rmdir.
#include <string>

namespace engine {

class TemporaryFiles {
public:
    // A temporary file that now exists at `path`; false when every slot is taken (the
    // save goes on, only a signal would leave that file behind).
    static bool Register(const std::string& path);
    // A private folder that now exists at `path`: a signal removes it with the files
    // it holds. False when every slot is taken.
    static bool RegisterFolder(const std::string& path);
    // The file or folder was renamed or removed.
    static void Forget(const std::string& path);
    // Removes every registered file and folder; safe inside a signal handler.
    static void RemoveAll();

    // Installs handlers for every signal that ends the program and can be caught
    // (SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, the
    // faults ...) that remove the temporary files and folders and then end the program
    // as the signal asks (default action, signal raised again). SIGXFSZ is ignored, so
    // that a write beyond the file-size limit fails with EFBIG and is reported like any
    // write error instead of killing the program.
    static void HandleProcessSignals();
};

// A folder of our own under the system's temporary folder ("prefix-XXXXXX"), removed
// with what it holds when this goes, or when a signal ends the program meanwhile.
class PrivateFolder {
public:
    // Empty Path() when the folder could not be made.
    explicit PrivateFolder(const std::string& prefix);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace engine
