// Reads the bytes as a cross-section file ("-Projeto.scc"): any input ends in sections
// or an engine error with its message; never a crash, a hang, or memory out of
// proportion to the input (a header's point count is not trusted with an allocation).
#include <cstdint>
#include <string_view>

#include "engine/Errors.h"
#include "engine/project/SectionFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::ProjectModel project;
    project.Sections.assign(10, engine::TSecao{});
    try {
        engine::ReadSectionBytes(project, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.scc");
    } catch (const engine::EngineError&) {
    }
    // Every section counted is there.
    if (project.SectionCount >= static_cast<int>(project.Sections.size())) __builtin_trap();
    return 0;
}
