// A large sections file is read in two halves at once; what it gives must be what one
// pass gives: the sections in file order, each header's line as the file counts it,
// and an error naming the file's first bad line.
#include <gtest/gtest.h>

#include "ProjectFiles.h"
#include "engine/Errors.h"
#include "engine/project/SectionFileReader.h"

using namespace engine;
using namespace testproject;

namespace {

// About 2.6 MB: 2,000 sections of 12 points (the last one declared but not given),
// with label, code and extras on every other point. `bad` lines (1-based, counted in
// the file) get an offset that is no number.
struct LargeFile {
    std::string bytes = "PROJETO\nTRANSVERSAIS\n\n\n\n";
    std::vector<int> headerLine;  // by section, from 1
    int lines = 5;

    explicit LargeFile(const std::vector<int>& bad = {}) {
        headerLine.push_back(0);
        for (int k = 1; k <= 2000; ++k) {
            Add(SectionHeader("E" + std::to_string(k), "12"), bad);
            headerLine.push_back(lines);
            for (int i = 1; i <= 11; ++i) {
                const std::string offset = std::to_string(i - 6) + "." + std::to_string(k % 1000);
                Add(i % 2 ? PointLine(offset, "100.125", "1", "2", "5", "BD") : PointLine(offset, "99.5", "1", "2"),
                    bad);
            }
        }
    }
    void Add(const std::string& line, const std::vector<int>& bad) {
        ++lines;
        const bool broken = std::find(bad.begin(), bad.end(), lines) != bad.end();
        bytes += (broken ? PointLine("1O.5", "1", "1", "2") : line) + "\n";
    }
};

std::string ErrorOf(const std::string& bytes) {
    ProjectModel p;
    try {
        ReadSectionBytes(p, bytes, "grande.scc");
    } catch (const ConversionError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(SectionFileReader, LargeFileReadsAsOnePass) {
    const LargeFile f;
    ASSERT_GT(f.bytes.size(), 2u << 20);
    ProjectModel p;
    // Sections of an earlier reading are overwritten whole.
    p.Sections.resize(3000);
    p.Sections[500].PointExtra1.assign(20, 7.0L);
    ReadSectionBytes(p, f.bytes, "grande.scc");
    ASSERT_EQ(p.SectionCount, 2000);
    for (int k : {1, 500, 999, 1000, 1001, 1500, 2000}) {
        SCOPED_TRACE(k);
        const TSecao& s = p.Sections[k];
        EXPECT_EQ(s.Name, "E" + std::to_string(k));
        EXPECT_EQ(s.HeaderLine, f.headerLine[k]);
        EXPECT_EQ(s.PointCount, 12);
        EXPECT_EQ(s.Slots(), 12) << "the eleven points given and slot 0";
        EXPECT_EQ(s.OffsetAt(11), std::stold(std::to_string(5) + "." + std::to_string(k % 1000)));
        EXPECT_EQ(s.ElevationAt(2), 99.5L);
        EXPECT_EQ(s.CodeAt(1), 5);
        EXPECT_EQ(s.PointLabel[1], "BD");
        EXPECT_EQ(s.PointExtra1[2], 0.0L) << "a point without extras holds none";
    }
}

TEST(SectionFileReader, LargeFileErrorNamesTheFirstBadLine) {
    const int early = LargeFile().headerLine[10] + 2, late = LargeFile().headerLine[1900] + 3;
    struct Case {
        std::vector<int> bad;
        int named;
    };
    for (const Case& c : {Case{{late}, late}, Case{{early, late}, early}, Case{{early}, early}}) {
        const std::string msg = ErrorOf(LargeFile(c.bad).bytes);
        EXPECT_NE(msg.find("grande.scc, linha " + std::to_string(c.named) + ":"), std::string::npos) << msg;
        EXPECT_NE(msg.find("1O.5"), std::string::npos) << msg;
    }
}
