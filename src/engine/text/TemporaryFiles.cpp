#include "engine/text/TemporaryFiles.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace engine {
namespace {

constexpr int kSlots = 32;
constexpr std::size_t kPathRoom = 4096;

enum SlotState : int { kFree = 0, kFilling = 1, kLive = 2 };

struct Slot {
    std::atomic<int> state{kFree};
    char path[kPathRoom];
};

Slot g_slots[kSlots];

extern "C" void RemoveAndRaise(int signal) {
    TemporaryFiles::RemoveAll();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

bool TemporaryFiles::Register(const std::string& path) {
    if (path.size() >= kPathRoom) return false;
    for (Slot& slot : g_slots) {
        int expected = kFree;
        if (!slot.state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.state.store(kLive);
        return true;
    }
    return false;
}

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
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace engine
