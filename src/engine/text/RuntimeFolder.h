#pragma once
// The runtime folder (XDG_RUNTIME_DIR) of a process started outside a desktop session
// (a server, cron, ssh, a service): the graphical toolkit would otherwise warn about
// the missing variable in English on every start and fall back to a folder shared in
// /tmp. Both programs make one before their application object.
#include <optional>
#include <string>

#include "engine/text/TemporaryFiles.h"

namespace engine {

class PrivateRuntimeFolder {
public:
    // When XDG_RUNTIME_DIR is unset or empty: makes a private folder (mode 0700) under
    // the temporary folder and points the variable at it. Otherwise does nothing; so
    // too when the folder cannot be made (the toolkit then warns as it would have).
    PrivateRuntimeFolder();
    // Removes the folder and unsets the variable again.
    ~PrivateRuntimeFolder();
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

    // The folder made; empty when none was.
    const std::string& Path() const;
    // Removes the folder of the one alive now, if it made one, for a program that ends
    // without running its destructors.
    static void RemoveCurrent();

private:
    std::optional<PrivateFolder> folder_;
};

}  // namespace engine
