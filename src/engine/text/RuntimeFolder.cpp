/*
 * Gives the process a private XDG_RUNTIME_DIR when it has none. The constructor makes the folder
 * and sets the variable, the destructor removes the folder and unsets the variable, and
 * RemoveCurrent clears the folder of the instance recorded in current.
 */
#include "engine/text/RuntimeFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

PrivateRuntimeFolder* current = nullptr;

}  // namespace

PrivateRuntimeFolder::PrivateRuntimeFolder() {
    const char* set = std::getenv("XDG_RUNTIME_DIR");
    // A set, non-empty variable is kept, and this instance then owns no folder.
    if (set && *set) return;
    // A private folder (mode 0700) that a signal ending the program removes too.
    folder_.emplace("quantitativos");
    if (folder_->Path().empty()) {
        folder_.reset();
        return;
    }
    ::setenv("XDG_RUNTIME_DIR", folder_->Path().c_str(), 1);
    current = this;
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
    if (!folder_) return;
    if (current == this) current = nullptr;
    folder_.reset();
    ::unsetenv("XDG_RUNTIME_DIR");
}

const std::string& PrivateRuntimeFolder::Path() const {
    static const std::string none;
    return folder_ ? folder_->Path() : none;
}

void PrivateRuntimeFolder::RemoveCurrent() {
    if (!current || !current->folder_) return;
    std::error_code ec;
    std::filesystem::remove_all(current->folder_->Path(), ec);
}

}  // namespace engine
