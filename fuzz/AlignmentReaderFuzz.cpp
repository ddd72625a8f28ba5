// Reads the bytes as an alignment file into a fresh session: any input ends in a
// loaded project, a refusal, or an engine error with its message; never a crash, a
// hang, or memory out of proportion to the input.
#include <cstdint>
#include <string_view>

#include "engine/Errors.h"
#include "engine/startup/AlignmentFileReader.h"
#include "doubles/RecordingInteraction.h"
#include "engine/session/Session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Session session;
    session.project.AlignmentFileName = "fuzz.alg";
    engine::RecordingInteraction ui;
    try {
        engine::ReadAlignmentBytes(session, ui, std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const engine::EngineError&) {
    }
    // The grids answer for every row they say they have.
    const engine::Grid& vol = session.project.volgrid;
    for (int row = 0; row < vol.RowCount(); ++row) (void)vol.Cell(0, row);
    return 0;
}
