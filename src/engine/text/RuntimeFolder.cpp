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
    if (set && *set) return;
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : temp) / "quantitativos-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;  // mode 0700
    path_ = pattern;
    ::setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    current = this;
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
    if (path_.empty()) return;
    if (current == this) current = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    ::unsetenv("XDG_RUNTIME_DIR");
}

void PrivateRuntimeFolder::RemoveCurrent() {
    if (!current) return;
    std::error_code ec;
    std::filesystem::remove_all(current->path_, ec);
}

}  // namespace engine
