// Reads the bytes as a typical-section file. Whatever they hold, the reader must
// return platform lines in file order, with their fields trimmed and no longer than
// the 15 characters of the field, and stop at a blank platform line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/project/TypicalSectionFile.h"
#include "engine/text/Encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const engine::TypicalSectionRead read = engine::ParseTypicalSection(bytes);
    auto trimmed = [](const std::string& s) {
        return s.empty() || (s.front() != ' ' && s.back() != ' ' && s.front() != '\t' && s.back() != '\t');
    };
    int last = 0;
    for (const engine::PlatformLine& p : read.platforms) {
        if (p.line <= last) std::abort();
        last = p.line;
        if (!trimmed(p.width) || !trimmed(p.thickness)) std::abort();
        if (engine::CharCount(p.width) > 15 || engine::CharCount(p.thickness) > 15) std::abort();
    }
    if (read.blankPlatformLine && read.blankPlatformLine <= last) std::abort();
    return 0;
}
