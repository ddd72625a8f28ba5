/*
 * Picks out the platform lines of a typical-section file, keeping width and thickness as UTF-8
 * text, and builds the path of such a file inside the suite folder.
 */
#include "engine/project/TypicalSectionFile.h"

#include "engine/project/FixedLines.h"

namespace engine {

TypicalSectionRead ParseTypicalSection(std::string_view bytes) {
    TypicalSectionRead read;
    FixedLines lines(bytes);
    std::string_view line;
    while (lines.Next(line)) {
        if (line.substr(0, kPlatformTag.size()) != kPlatformTag) continue;
        // A platform line blank in characters 19-48 ends the reading; its number is kept, and
        // later platform lines are not looked at.
        if (FixedLines::TrimView(FixedLines::Field(line, 19, 30)).empty()) {
            read.blankPlatformLine = lines.Number();
            break;
        }
        PlatformLine p;
        p.line = lines.Number();
        p.width = FixedLines::Decode(FixedLines::TrimView(FixedLines::Field(line, 19, 15)));
        p.thickness = FixedLines::Decode(FixedLines::TrimView(FixedLines::Field(line, 35, 15)));
        read.platforms.push_back(std::move(p));
    }
    return read;
}

std::string TypicalSectionPath(const std::string& suiteDir, const std::string& name) {
    return suiteDir + "/secao_tipo/" + name + ".tpo";
}

}  // namespace engine
