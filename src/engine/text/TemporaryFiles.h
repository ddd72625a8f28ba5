#pragma once
// The temporary files of saves in progress, known by name so that a signal that ends
// the program (SIGTERM, SIGINT, SIGHUP) removes them instead of leaving tens of
// megabytes beside the user's files. Everything a signal handler touches here is
// async-signal-safe: fixed slots, atomics and unlink.
#include <string>

namespace engine {

class TemporaryFiles {
public:
    // A temporary file that now exists at `path`; false when every slot is taken (the
    // save goes on, only a signal would leave that file behind).
    static bool Register(const std::string& path);
    // The file was renamed or removed.
    static void Forget(const std::string& path);
    // Removes every registered file; safe inside a signal handler.
    static void RemoveAll();

    // Installs handlers for SIGTERM, SIGINT and SIGHUP that remove the temporary files
    // and then end the program as the signal asks (default action, signal raised
    // again). SIGXFSZ is ignored, so that a write beyond the file-size limit fails with
    // EFBIG and is reported like any write error instead of killing the program.
    static void HandleProcessSignals();
};

}  // namespace engine
