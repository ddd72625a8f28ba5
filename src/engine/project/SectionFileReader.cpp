#include "engine/project/SectionFileReader.h"

#include <algorithm>
#include <climits>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/Errors.h"
#include "engine/project/FixedLines.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

constexpr int kHeaderLines = 5;
// Files from this size on are read in two halves at once.
constexpr std::size_t kSplitFrom = 1 << 20;
// Room reserved ahead for the points a header declares; a larger declared count
// grows as the point lines come.
constexpr int kReserveLimit = 1000;

// The sections of a run of lines: entry 0 takes points before the first header (which
// nothing reads), entries 1..count the sections in file order.
struct SectionList {
    std::vector<TSecao>& sections;
    int& count;
};

class SectionLines {
public:
    SectionLines(SectionList p, const std::string& path) : p_(p), path_(path) {}

    // From the file's start, its header lines skipped; or (skipHeader false) from a
    // section header on.
    void Read(FixedLines& lines, bool skipHeader = true) {
        std::string_view line;
        for (int i = 0; skipHeader && i < kHeaderLines && lines.Next(line); ++i) {
        }
        p_.count = 0;
        int point = 0;
        while (lines.Next(line)) {
            line_ = line;
            number_ = lines.Number();
            if (line.substr(0, 7) == "#*SECAO") {
                Finish(point);
                point = 0;
                Header();
            } else if (!line.empty() && line[0] == '@') {
                Point(++point);
            }
        }
        Finish(point);
    }

private:
    void Header() {
        const int index = ++p_.count;
        if (index >= static_cast<int>(p_.sections.size())) p_.sections.resize(index + 1);
        else p_.sections[index] = TSecao();  // nothing of an earlier reading stays
        TSecao& s = p_.sections[index];
        s.Name = FixedLines::Decode(FixedLines::TrimView(FixedLines::Field(line_, 9, 15)));
        s.HeaderLine = number_;
        s.PointCount = Integer(25, "número de pontos da seção");
        s.AxisEast = Real(41, "coordenada leste do eixo");
        s.AxisNorth = Real(57, "coordenada norte do eixo");
        s.HeaderExtra1 = Real(73, "quinto valor da seção");
        s.HeaderExtra2 = Real(89, "sexto valor da seção");
        // The slots of the declared points at once (zero-filled); Finish drops those the
        // file did not give.
        if (s.PointCount > 0) s.EnsurePoint(std::min(s.PointCount, kReserveLimit));
    }

    // The section read so far keeps the points its lines gave, whatever its header said.
    void Finish(int points) {
        if (p_.count > 0) p_.sections[p_.count].KeepPoints(points);
    }

    // Points before the first section header land in entry 0, which nothing reads.
    void Point(int i) {
        TSecao& s = p_.sections[p_.count];
        s.EnsurePoint(i);
        s.Offset[i] = Real(3, "afastamento do ponto");
        s.Elevation[i] = Real(19, "cota do ponto");
        s.East[i] = Real(35, "coordenada leste do ponto");
        s.North[i] = Real(51, "coordenada norte do ponto");
        if (FixedLines::TrimView(FixedLines::Field(line_, 67, 100)).empty()) return;
        s.PointExtra1[i] = Real(67, "primeiro valor extra do ponto");
        s.PointExtra2[i] = Real(83, "segundo valor extra do ponto");
        s.PointLabel[i] = FixedLines::Decode(FixedLines::TrimView(FixedLines::Field(line_, 99, 5)));
        s.PointCode[i] = Integer(105, "código do ponto", 5);
    }

    long double Real(std::size_t pos, const char* what) const {
        std::string_view raw = FixedLines::Field(line_, pos, 15);
        if (auto v = ParseNumber(raw)) return *v;
        Fail(raw, what, NumberRefusal(raw).c_str());
    }

    int Integer(std::size_t pos, const char* what, std::size_t len = 15) const {
        std::string_view raw = FixedLines::Field(line_, pos, len);
        auto v = ParseInteger(raw);
        if (v && *v >= INT_MIN && *v <= INT_MAX) return static_cast<int>(*v);
        Fail(raw, what, IntegerRefusal(raw).c_str());
    }

    [[noreturn]] void Fail(std::string_view raw, const char* what, const char* problem) const {
        throw ConversionError("Arquivo " + path_ + ", linha " + std::to_string(number_) + ": o valor \"" +
                              VisibleText(FixedLines::Decode(FixedLines::TrimView(raw))) + "\" (" + what + ") " + problem + ".");
    }

    SectionList p_;
    const std::string& path_;
    std::string_view line_;
    int number_ = 0;
};

}  // namespace

void ReadSectionFile(ProjectModel& project, const std::string& path) {
    ReadSectionBytes(project, ReadWholeFile(path), path);
}

void ReadSectionBytes(ProjectModel& project, std::string_view bytes, const std::string& name) {
    if (project.Sections.empty()) project.Sections.resize(1);
    const SectionList whole{project.Sections, project.SectionCount};
    auto readWhole = [&] {
        FixedLines lines(bytes);
        SectionLines(whole, name).Read(lines);
    };
    // A large file is read in two halves at once, split where a section begins; the
    // sections of the second are appended to those of the first in file order.
    const std::size_t split =
        bytes.size() < kSplitFrom ? std::string_view::npos : bytes.find("\n#*SECAO", bytes.size() / 2);
    if (split == std::string_view::npos) return readWhole();
    const std::string_view first = bytes.substr(0, split + 1), second = bytes.substr(split + 1);
    std::vector<TSecao> later(1);
    int laterCount = 0;
    bool laterFailed = false;
    std::thread reader;
    try {
        reader = std::thread([&] {
            try {
                FixedLines lines(second);
                SectionLines(SectionList{later, laterCount}, name).Read(lines, false);
            } catch (...) {
                laterFailed = true;
            }
        });
    } catch (const std::system_error&) {
        return readWhole();  // no thread to be had: one pass
    }
    FixedLines lines(first);
    try {
        SectionLines(whole, name).Read(lines);
    } catch (...) {
        reader.join();  // the first half's error is the file's first
        throw;
    }
    reader.join();
    // Read again in one pass: the message names the line as the file counts it.
    if (laterFailed) return readWhole();
    const int linesBefore = lines.Number();
    const int firstCount = project.SectionCount;
    if (project.Sections.size() < static_cast<std::size_t>(firstCount + laterCount + 1))
        project.Sections.resize(firstCount + laterCount + 1);
    for (int i = 1; i <= laterCount; ++i) {
        TSecao& s = project.Sections[firstCount + i];
        s = std::move(later[i]);
        s.HeaderLine += linesBefore;
    }
    project.SectionCount = firstCount + laterCount;
}

}  // namespace engine
