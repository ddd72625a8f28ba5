#include "engine/text/TemporaryFiles.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

constexpr int kSlots = 32;
constexpr std::size_t kPathRoom = 4096;

enum SlotState : int { kFree = 0, kFilling = 1, kLive = 2 };

struct Slot {
    std::atomic<int> state{kFree};
    bool folder = false;
    char path[kPathRoom];
};

Slot g_slots[kSlots];

bool Claim(const std::string& path, bool folder) {
    if (path.size() >= kPathRoom) return false;
    for (Slot& slot : g_slots) {
        int expected = kFree;
        if (!slot.state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.folder = folder;
        slot.state.store(kLive);
        return true;
    }
    return false;
}

// The entry of getdents64, which the C library does not declare.
struct DirEntry64 {
    std::uint64_t ino;
    std::int64_t off;
    unsigned short reclen;
    unsigned char type;
    char name[1];
};

// A folder and the files (and empty folders) in it, with system calls only: opendir
// may allocate, which a signal handler must not.
void RemoveFolderSafely(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        alignas(8) char buffer[4096];
        // Removing entries while reading the folder may skip some: read it again until
        // a pass removes nothing.
        for (int pass = 0; pass < 8; ++pass) {
            bool removed = false;
            ::lseek(fd, 0, SEEK_SET);
            for (long n; (n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer)) > 0;) {
                for (long at = 0; at < n;) {
                    const auto* e = reinterpret_cast<const DirEntry64*>(buffer + at);
                    at += e->reclen;
                    if (std::strcmp(e->name, ".") == 0 || std::strcmp(e->name, "..") == 0) continue;
                    if (::unlinkat(fd, e->name, 0) == 0 || ::unlinkat(fd, e->name, AT_REMOVEDIR) == 0) removed = true;
                }
            }
            if (!removed) break;
        }
        ::close(fd);
    }
    ::rmdir(path);
}

extern "C" void RemoveAndRaise(int signal) {
    TemporaryFiles::RemoveAll();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

bool TemporaryFiles::Register(const std::string& path) { return Claim(path, false); }

bool TemporaryFiles::RegisterFolder(const std::string& path) { return Claim(path, true); }

void TemporaryFiles::Forget(const std::string& path) {
    for (Slot& slot : g_slots)
        if (slot.state.load() == kLive && path == slot.path) {
            slot.state.store(kFree);
            return;
        }
}

void TemporaryFiles::RemoveAll() {
    for (Slot& slot : g_slots) {
        int expected = kLive;
        if (slot.state.compare_exchange_strong(expected, kFilling)) {
            if (slot.folder)
                RemoveFolderSafely(slot.path);
            else
                ::unlink(slot.path);
            slot.state.store(kFree);
        }
    }
}

void TemporaryFiles::HandleProcessSignals() {
    struct sigaction action {};
    action.sa_handler = RemoveAndRaise;
    sigemptyset(&action.sa_mask);
    // A handler runs once: the default action is back before the signal is raised again.
    action.sa_flags = SA_RESETHAND;
    // Every signal whose default action ends the program. One that is ignored (nohup)
    // or already handled (a profiler) is left as it is.
    std::vector<int> ending = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGABRT, SIGBUS,  SIGFPE,  SIGUSR1,
                               SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM,   SIGTERM, SIGXCPU, SIGVTALRM, SIGIO,
                               SIGPWR,  SIGSYS,  SIGSTKFLT};
    for (int rt = SIGRTMIN; rt <= SIGRTMAX; ++rt) ending.push_back(rt);
    for (int signal : ending) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
            !(current.sa_flags & SA_SIGINFO))
            ::sigaction(signal, &action, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

PrivateFolder::PrivateFolder(const std::string& prefix) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
    if (ec || !::mkdtemp(pattern.data())) return;
    path_ = pattern;
    TemporaryFiles::RegisterFolder(path_);
}

PrivateFolder::~PrivateFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    TemporaryFiles::Forget(path_);
}

}  // namespace engine
