#pragma once
// The typical-section files of the suite (secao_tipo/NAME.tpo), as far as this program
// reads them: the platform lines with the surfacing width and thickness. Another
// program of the suite writes them; every other line is left alone.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Characters 1-17 of a platform line (compared with case; character 18 is not read).
inline constexpr std::string_view kPlatformTag = "# PLATAFORMA     ";

struct PlatformLine {
    int line = 0;           // 1-based line number in the file
    std::string width;      // characters 19-33, trimmed: surfacing width
    std::string thickness;  // characters 35-49, trimmed: surfacing thickness
};

struct TypicalSectionRead {
    // The platform lines in file order, up to the first one without width and
    // thickness (characters 19-48 blank), which ends the reading.
    std::vector<PlatformLine> platforms;
    int blankPlatformLine = 0;  // line number of that blank one, 0 when there is none
};

// Splits the Windows-1252 bytes of a file into lines (LF or CR LF) and picks out the
// platform lines.
TypicalSectionRead ParseTypicalSection(std::string_view bytes);

// The file of a typical section in the suite folder: suiteDir/secao_tipo/NAME.tpo.
std::string TypicalSectionPath(const std::string& suiteDir, const std::string& name);

}  // namespace engine
