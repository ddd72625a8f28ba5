// Reads the bytes as a quantity report file into a fresh session; when they read,
// saves the session and reads what was saved: a file we wrote must always read again
// and give the same file once more.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Errors.h"
#include "engine/reportfile/QuantityReportFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::Session session;
    try {
        engine::ReadQuantityReport(session, bytes, "fuzz.rpr");
    } catch (const engine::FileError&) {
        return 0;
    }
    const std::string saved = engine::QuantityReportBytes(session);
    engine::Session again;
    try {
        engine::ReadQuantityReport(again, saved, "salvo.rpr");
    } catch (const engine::FileError&) {
        std::abort();  // what we write must read again
    }
    if (engine::QuantityReportBytes(again) != saved) std::abort();
    return 0;
}
