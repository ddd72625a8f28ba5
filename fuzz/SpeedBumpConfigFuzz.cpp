// Reads the bytes as a speed-bump configuration file. Whatever they hold, every value
// must come back without a line end in it, and the configuration written from what
// was read must read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/calc/SpeedBumpConfig.h"
#include "engine/session/Session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const engine::SpeedBumpConfig read = engine::ParseSpeedBumpConfig(bytes);
    for (const std::string& v : read.values)
        if (v.find_first_of("\r\n") != std::string::npos) std::abort();

    static engine::Session session;
    engine::ApplySpeedBumpConfig(session.bumps, read);
    const engine::SpeedBumpConfig again =
        engine::ParseSpeedBumpConfig(engine::SpeedBumpConfigText(session.bumps));
    for (int i = 0; i < 5; ++i)
        if (again.values[i] != read.values[i]) std::abort();
    for (int i = 0; i < 3; ++i)
        if (again.checks[i] != read.checks[i]) std::abort();
    return 0;
}
