/*
 * Drives LoadProject against temporary project folders built by TempProject, then checks what
 * lands in the Session and what the RecordingInteraction was asked to show. The load reads the
 * alignment file first (version header, header boxes, ESTC stations, then VOLM, VOLD and VOLC
 * volume lines), then the sections file, then dorvan.ini under the suite folder. A ConversionError
 * or FileError stops it at the failing step, and what was already read stays. The cases cover
 * version rejection and warnings, column layouts per version, bad numbers reported with file and
 * line, line endings, non-regular files and the cost of short lines.
 */
#include <gtest/gtest.h>

#include "ProjectFiles.h"
#include "engine/Errors.h"
#include "engine/startup/ProjectReader.h"
#include "doubles/RecordingInteraction.h"
#include "engine/grid/GridText.h"
#include "engine/text/AtomicFile.h"

#include <sys/stat.h>

using namespace engine;
using namespace testproject;

namespace {

// A session pointed at the temporary project.
struct Loaded {
    // Only the alignment path and the suite folder are set; the load finds the sections file and
    // dorvan.ini from these two.
    explicit Loaded(const TempProject& t) {
        s.project.AlignmentFileName = t.Alignment();
        s.suiteDir = t.Suite();
    }
    // Errors are not caught here: they reach the caller as exceptions.
    LoadOutcome Run() { return LoadProject(s, ui); }
    Session s;
    RecordingInteraction ui;
};

// Builds a 32-field VOLM row with the station name in field 0 and "k.5" in field k, e.g. "20.5" in
// field 20, so each cell shows which field it came from.
std::vector<std::string> ThirtyTwo(const std::string& name) {
    std::vector<std::string> v(32);
    v[0] = name;
    for (int k = 1; k < 32; ++k) v[k] = std::to_string(k) + ".5";
    return v;
}

// The message of the error the load raises, or "" when it raises none of that type.
template <class E>
std::string ErrorOf(Loaded& l) {
    // An exception of any other type passes through and fails the test.
    try {
        l.Run();
    } catch (const E& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// Each bad first line must give exactly one error box naming the file, and must leave the budget
// header empty and the station grid at its design-time 5 rows.
TEST(ProjectReader, RefusesAnythingButAnAlignmentFileOfVersionTwoOrLater) {
    struct Case {
        const char* what;
        std::string firstLine;  // Windows-1252 bytes
    };
    // Only the Windows-1252 spelling of the header is accepted: the same words in UTF-8, or
    // without the accent, are refused even at version 3.0.
    const Case cases[] = {
        {"older version", "Alinhamento Vers\xE3o 1.5"},
        {"no number", "Alinhamento Vers\xE3o abc"},
        {"no version", "Alinhamento Vers\xE3o"},
        {"other text", "Alinhamento Versao 3.0"},
        {"UTF-8 file", "Alinhamento Versão 3.0"},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        TempProject t;
        t.Write("Estrada.alg",
                c.firstLine.empty() ? "" : c.firstLine + "\r\n\r\n\r\nMunicípio\r\n" + Station("0", "1", "1") + "\r\n");
        Loaded l(t);
        EXPECT_EQ(l.Run(), LoadOutcome::Rejected) << c.what;
        ASSERT_EQ(l.ui.calls.size(), 1u) << c.what;
        EXPECT_EQ(l.ui.calls[0].kind, "error");
        EXPECT_EQ(l.ui.calls[0].caption, "Arquivo Inválido");
        EXPECT_EQ(l.ui.calls[0].text, "O Arquivo " + t.Alignment() + " é inválido ou de versão anterior.");
        EXPECT_EQ(l.s.budget.Edit8, "") << c.what;
        EXPECT_EQ(l.s.project.estgrid.RowCount(), 5) << c.what;
    }
    // 2.0 is the oldest version accepted. It says what it cannot give: its columns from
    // 18 on are its own, so no accumulated volumes nor Bruckner ordinates.
    for (const char* version : {"2.0", "2.5", "3.0"}) {
        TempProject t;
        t.WriteAlignment({Station("0", "1", "1")}, Header(version));
        t.WriteSections({SectionHeader("E0", "1"), PointLine("0", "100", "1", "2")});
        Loaded l(t);
        EXPECT_EQ(l.Run(), LoadOutcome::Loaded) << version;
        // Version 3.0 loads with no box at all, while 2.0 and 2.5 each raise one message.
        if (std::string(version) == "3.0") {
            EXPECT_TRUE(l.ui.calls.empty());
            continue;
        }
        ASSERT_EQ(l.ui.calls.size(), 1u) << version;
        EXPECT_EQ(l.ui.calls[0].kind, "message");
        EXPECT_EQ(l.ui.calls[0].caption, "Arquivo de alinhamento da versão 2");
        const std::string& text = l.ui.calls[0].text;
        // version[2] picks the number shown: "2.0" gives "2" and "2.5" gives "2.5". rfind(..., 0)
        // == 0 checks that the text starts with that sentence.
        EXPECT_EQ(text.rfind("O arquivo " + t.Alignment() + " é da versão " + (version[2] == '0' ? "2" : "2.5") + ":", 0),
                  0u)
            << text;
        // Each item the older file cannot give is looked for by name in the warning.
        for (const char* what : {"V Acum Corte", "Bruckner", "$suavizacao", "DMT"})
            EXPECT_NE(text.find(what), std::string::npos) << what << "\n" << text;
    }
}

// The header boxes keep their leading and trailing spaces, so each is taken as a whole line,
// untrimmed.
TEST(ProjectReader, HeaderBoxesAreWholeLinesDecodedFromWindows1252) {
    TempProject t;
    t.WriteAlignment({Station("1000", "1", "1"), Station("3450.5", "1", "1")},
                     Header("3.0", "  Município de São João  ", "Trecho: Estrada do Sítio", "Córrego Fundo"));
    Loaded l(t);
    ASSERT_EQ(l.Run(), LoadOutcome::Loaded);
    EXPECT_EQ(l.s.budget.Edit8, "  Município de São João  ");
    EXPECT_EQ(l.s.budget.Edit10, "Trecho: Estrada do Sítio");
    EXPECT_EQ(l.s.budget.Edit9, "Córrego Fundo");
    // The extension is the last chainage minus the first, divided by 1000 to three places: (3450.5
    // − 1000) / 1000 = 2.4505, shown as "2.451".
    EXPECT_EQ(l.s.budget.edit11, "2.451");
    EXPECT_EQ(l.s.project.companyText, "Prefeitura Municipal de São João");
    EXPECT_EQ(l.s.project.AlignmentVersion, 3.0L);
}

TEST(ProjectReader, StationsFillAllTwentyOneColumnsAndStarFieldsAreEmpty) {
    std::map<int, std::string> cols;
    for (int k = 1; k <= 20; ++k) cols[k] = "c" + std::to_string(k);
    cols[3] = "20.000";
    cols[8] = "SEÇÃO TIPO A com trinta chars.";  // 30 characters, fills its field
    // A field beginning with '*' stands for no value and is stored empty, "*12" included.
    cols[6] = "*";
    cols[12] = "*12";
    TempProject t;
    // Lines tagged "XXXX" and "ESTX" are skipped, so three stations fill rows 1 to 3. Column 0
    // gets the station's number from 1, not text from the line.
    t.WriteAlignment({Station("0", "1", "1", "T1"), "XXXX skipped", "ESTC", "ESTX 1", Estc(cols)});
    Loaded l(t);
    ASSERT_EQ(l.Run(), LoadOutcome::Loaded);
    const Grid& e = l.s.project.estgrid;
    EXPECT_EQ(l.s.project.StationCount, 3);
    EXPECT_EQ(e.RowCount(), 4);
    EXPECT_EQ(e.StoredColCount(), 21) << "every station keeps 21 columns, however short its line";
    EXPECT_EQ(e.Cell(0, 2), "2") << "a bare tag is still a station";
    EXPECT_EQ(e.Cell(3, 2), "");
    EXPECT_EQ(e.Cell(0, 3), "3");
    for (int k : {1, 2, 4, 5, 7, 9, 11, 20}) EXPECT_EQ(e.Cell(k, 3), "c" + std::to_string(k)) << k;
    EXPECT_EQ(e.Cell(3, 3), "20.000");
    EXPECT_EQ(e.Cell(8, 3), "SEÇÃO TIPO A com trinta chars.");
    EXPECT_EQ(e.Cell(6, 3), "");
    EXPECT_EQ(e.Cell(12, 3), "");
    // Chainage 0 to 20.000: 20 / 1000 gives "0.020".
    EXPECT_EQ(l.s.budget.edit11, "0.020");
    // The extension needs the last station's chainage, which is empty here.
    t.WriteAlignment({Station("0", "1", "1"), "ESTC"});
    Loaded l2(t);
    std::string msg = ErrorOf<ConversionError>(l2);
    EXPECT_NE(msg.find(t.Alignment()), std::string::npos) << msg;
    EXPECT_NE(msg.find("linha 22"), std::string::npos) << msg;
}

// Version 3.0 reads 32 fields per VOLM, has 32 fixed columns and colours columns 27 and 29 by
// sign. Version 2.0 reads 21 fields, has 18 fixed columns and colours 13 and 15 instead. A
// negative value shows red; zero and an empty value show black.
TEST(ProjectReader, VersionDecidesVolumeColumnsAndWhichAreColouredBySign) {
    struct Case {
        const char* version;
        int filled;          // columns read per VOLM
        int redA, redB;      // coloured by sign
        int otherA, otherB;  // the pair of the other version: never coloured
        int fixed;
    };
    const Case cases[] = {{"3.0", 32, 27, 29, 13, 15, 32}, {"2.0", 21, 13, 15, 27, 29, 18}};
    for (const Case& c : cases) {
        auto row1 = ThirtyTwo("E1"), row2 = ThirtyTwo("E2");
        // Row 1 gets negatives in both pairs, so only the pair this version colours may turn red.
        for (int k : {13, 15, 27, 29}) row1[k] = "-" + std::to_string(k);
        row2[5] = "*";
        row2[c.redA] = "0";
        row2[c.redB] = "*x";  // empty, shown black
        row2[0] = "*E2";      // the station column keeps its text
        TempProject t;
        t.WriteAlignment({Station("0", "1", "1"), Columns("VOLM", row1), Columns("VOLM", row2)}, Header(c.version));
        Loaded l(t);
        ASSERT_EQ(l.Run(), LoadOutcome::Loaded) << c.version;
        const Grid& v = l.s.project.volgrid;
        EXPECT_EQ(l.s.project.FixedVolumeColumns, c.fixed);
        EXPECT_EQ(l.s.project.VolumeRowCount, 2);
        EXPECT_EQ(v.RowCount(), 3);
        // Field filled−1 is the last one read: "31.5" for 3.0, "20.5" for 2.0. For 2.0, field 21
        // stays empty even though the line holds it.
        EXPECT_EQ(v.Cell(c.filled - 1, 1), row1[c.filled - 1]) << c.version;
        EXPECT_EQ(v.Cell(c.filled, 1), "") << c.version << ": column " << c.filled << " is not read";
        EXPECT_EQ(v.Cell(5, 2), "");
        EXPECT_EQ(v.Cell(0, 2), "*E2");
        auto colour = [&](int col, int row) {
            const CellStyle* st = v.FindStyle(col, row);
            // Rgb{1, 2, 3} marks "no font colour set", so a missing style fails the checks instead
            // of passing as black.
            return st && st->fontColor ? *st->fontColor : Rgb{1, 2, 3};
        };
        EXPECT_EQ(colour(c.redA, 1), colors::kRed) << c.version;
        EXPECT_EQ(colour(c.redB, 1), colors::kRed) << c.version;
        EXPECT_EQ(colour(c.redA, 2), colors::kBlack) << c.version;
        EXPECT_EQ(colour(c.redB, 2), colors::kBlack) << c.version;
        EXPECT_EQ(v.FindStyle(c.otherA, 1), nullptr) << c.version;
        EXPECT_EQ(v.FindStyle(c.otherB, 1), nullptr) << c.version;
        EXPECT_EQ(v.Title(16), "Semi Distância") << "titles stay for every version";
    }
}

// VOLD gives the total column count, here first + 3. The first VOLC line then gives the titles of
// the added columns, a '*' title staying empty, and each later VOLC fills the next volume row.
TEST(ProjectReader, VoldAndVolcAddColumnsAfterTheFixedOnes) {
    struct Case {
        const char* version;
        int first;  // first additional column
    };
    for (const Case& c : {Case{"3.0", 32}, Case{"2.0", 18}}) {
        TempProject t;
        t.WriteAlignment({Station("0", "1", "1"), Columns("VOLM", ThirtyTwo("E1")), Columns("VOLM", ThirtyTwo("E2")),
                          FixedLine("VOLD").Right(6, std::to_string(c.first + 3)).Bytes(),
                          Columns("VOLC", {"Larg. Revest.", "*", "Vol. Revest."}),
                          Columns("VOLC", {"6.00", "0.20", "*24.0"}), Columns("VOLC", {"6.50", "0.25", "26.0"})},
                         Header(c.version));
        Loaded l(t);
        ASSERT_EQ(l.Run(), LoadOutcome::Loaded) << c.version;
        const Grid& v = l.s.project.volgrid;
        const int f = c.first;
        // ColCount follows the VOLD count, e.g. 32 + 3 = 35 for version 3.0 and 18 + 3 = 21 for
        // 2.0.
        EXPECT_EQ(v.ColCount(), f + 3);
        EXPECT_EQ(v.Title(f), "Larg. Revest.");
        EXPECT_EQ(v.Title(f + 1), "");
        EXPECT_EQ(v.Title(f + 2), "Vol. Revest.");
        EXPECT_EQ(v.Cell(f + 1, 1), "0.20");
        EXPECT_EQ(v.Cell(f + 2, 1), "");
        EXPECT_EQ(v.Cell(f + 2, 2), "26.0");
        // The three added columns get widths 100, 150 and 100, an aqua background and centred
        // cells.
        const int widths[3] = {100, 150, 100};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(v.Column(f + k).width, widths[k]) << c.version << " column " << f + k;
            EXPECT_EQ(v.BackgroundOf(f + k, 1), colors::kAqua);
            EXPECT_EQ(v.AlignOf(f + k, 1), CellAlign::Center);
        }
        EXPECT_NE(v.Column(f - 1).background, colors::kAqua) << "fixed columns keep their layout";
    }
}

// With no VOLD yet, the column count in force is the version's. For 2.0 the added columns are 18
// to 31, so the 14 VOLC fields fill titles T18 to T31 in row 0 and values V18 to V31 in row 1.
TEST(ProjectReader, VolcBeforeAnyVoldFillsFromRowZeroWithTheColumnCountInForce) {
    std::vector<std::string> titles(14), values(14);
    for (int k = 0; k < 14; ++k) titles[k] = std::string("T") + std::to_string(18 + k), values[k] = std::string("V") + std::to_string(18 + k);
    // Version 2: the additional columns start at 18 and the grid has 32 columns.
    TempProject t;
    t.WriteAlignment({Station("0", "1", "1"), Columns("VOLC", titles), Columns("VOLC", values),
                      Columns("VOLM", ThirtyTwo("E1"))},
                     Header("2.0"));
    Loaded l(t);
    ASSERT_EQ(l.Run(), LoadOutcome::Loaded);
    const Grid& v = l.s.project.volgrid;
    EXPECT_EQ(v.Title(17), "Vol. Cor. CV");
    EXPECT_EQ(v.Title(18), "T18");
    EXPECT_EQ(v.Title(31), "T31");
    // The later VOLM writes only its 21 fields (0 to 20), so "20.5" replaces V20 and V21 onward
    // stay.
    EXPECT_EQ(v.Cell(20, 1), "20.5") << "the VOLM read later overwrites its own columns";
    EXPECT_EQ(v.Cell(21, 1), "V21") << "and keeps the rest";
    EXPECT_EQ(v.Cell(31, 1), "V31");

    // Version 3: with 32 columns in force there is no additional column to fill.
    t.WriteAlignment({Station("0", "1", "1"), Columns("VOLC", titles), Columns("VOLM", ThirtyTwo("E1"))});
    Loaded l3(t);
    ASSERT_EQ(l3.Run(), LoadOutcome::Loaded);
    // Title 18 keeps its design-time text and nothing is stored past column 31.
    EXPECT_EQ(l3.s.project.volgrid.Title(18), "Vol. At. CV");
    EXPECT_EQ(l3.s.project.volgrid.StoredColCount(), 32);
}

// The count after VOLD is the rest of the line, untrimmed: trailing or inner spaces and an empty
// rest fail conversion, and 999999 is refused too. The message quotes the text that was read.
TEST(ProjectReader, VoldCountIsReadUntrimmed) {
    struct Case {
        std::string line;
        int columns;  // 0: conversion error
        std::string shown;
    };
    const Case cases[] = {
        {FixedLine("VOLD").Right(6, "34").Bytes(), 34, ""},
        {"VOLD 34", 34, ""},
        {"VOLD 34   ", 0, "\"34   \""},
        {"VOLD 3 4", 0, "\"3 4\""},
        {"VOLD", 0, "\"\""},
        {"VOLD 999999", 0, "999999"},
    };
    for (const Case& c : cases) {
        TempProject t;
        t.WriteSections({SectionHeader("E1", "0")});
        t.WriteAlignment({Station("0", "1", "1"), Columns("VOLM", ThirtyTwo("E1")), c.line});
        Loaded l(t);
        // An accepted count sets ColCount directly.
        if (c.columns) {
            ASSERT_EQ(l.Run(), LoadOutcome::Loaded) << c.line;
            EXPECT_EQ(l.s.project.volgrid.ColCount(), c.columns);
            continue;
        }
        std::string msg = ErrorOf<ConversionError>(l);
        EXPECT_NE(msg.find(t.Alignment()), std::string::npos) << c.line << " -> " << msg;
        EXPECT_NE(msg.find("linha 23"), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.shown), std::string::npos) << msg;
        // What was read stays; the later steps do not run.
        EXPECT_EQ(l.s.project.StationCount, 1);
        EXPECT_EQ(l.s.project.volgrid.RowCount(), 2);
        EXPECT_EQ(l.s.project.volgrid.Cell(0, 1), "E1");
        EXPECT_EQ(l.s.project.SectionCount, 0);
        EXPECT_EQ(l.s.project.companyText, "");
    }
}

// Without any ESTC line the load fails, and the message names the tag it was looking for.
TEST(ProjectReader, FileWithoutStationsIsAnError) {
    TempProject t;
    t.WriteAlignment({Columns("VOLM", ThirtyTwo("E1"))});
    Loaded l(t);
    std::string msg = ErrorOf<ConversionError>(l);
    EXPECT_NE(msg.find(t.Alignment()), std::string::npos) << msg;
    EXPECT_NE(msg.find("ESTC"), std::string::npos) << msg;
    EXPECT_EQ(l.s.project.volgrid.RowCount(), 2) << "the volume rows are in place before the extension";
}

// Twenty headers fill Sections[1] to Sections[20]. The stray line before the first header is
// skipped, and a header's name is trimmed of its surrounding spaces.
TEST(ProjectReader, SectionsLoadWholeWithoutCapacityLimit) {
    TempProject t;
    t.WriteAlignment({Station("0", "1", "1")});  // one station: room for 12 entries at first
    std::vector<std::string> scc = {"linha solta", SectionHeader("E0", "120", "500010.5", "7000020.25")};
    // Offsets run from −59 to 60, so point 120 has offset 60.
    for (int i = 1; i <= 120; ++i) scc.push_back(PointLine(std::to_string(i - 60), "100.5", "1", "2"));
    scc.push_back(SectionHeader("  E1+10,00  ", "3"));
    scc.push_back(PointLine("-4", "99", "10", "20", "-5", "BDÉ"));
    scc.push_back(FixedLine(PointLine("0", "98", "11", "21")).At(120, " ").Bytes());  // blanks past 67
    scc.push_back(PointLine("4", "97", "12", "22", "5"));
    for (int k = 2; k < 20; ++k) scc.push_back(SectionHeader(std::string("E") + std::to_string(k), "0"));
    t.WriteSections(scc);
    Loaded l(t);
    ASSERT_EQ(l.Run(), LoadOutcome::Loaded);
    const ProjectModel& p = l.s.project;
    EXPECT_EQ(p.SectionCount, 20);
    ASSERT_GE(p.Sections.size(), 21u);
    // Sections[0] holds no section: the first header read lands at index 1.
    const TSecao& s0 = p.Sections[1];
    EXPECT_EQ(s0.Name, "E0");
    EXPECT_EQ(s0.PointCount, 120);
    EXPECT_EQ(s0.AxisEast, 500010.5L);
    EXPECT_EQ(s0.AxisNorth, 7000020.25L);
    EXPECT_EQ(s0.OffsetAt(120), 60.0L) << "points past 100 are kept";
    EXPECT_EQ(s0.ElevationAt(101), 100.5L);
    const TSecao& s1 = p.Sections[2];
    EXPECT_EQ(s1.Name, "E1+10,00");
    EXPECT_EQ(s1.PointLabel[1], "BDÉ");
    EXPECT_EQ(s1.CodeAt(1), -5);
    EXPECT_EQ(s1.PointExtra1[1], 1.5L);
    EXPECT_EQ(s1.PointExtra2[1], 2.5L);
    EXPECT_EQ(s1.CodeAt(2), 0) << "a point without values from character 67 has code 0";
    EXPECT_EQ(s1.PointLabel[2], "");
    EXPECT_EQ(s1.PointExtra1[2], 0.0L);
    EXPECT_EQ(s1.NorthAt(3), 22.0L);
    EXPECT_EQ(s1.CodeAt(3), 5);
    // Points are numbered from 1 as well; slot 0 has code 0.
    EXPECT_EQ(s1.CodeAt(0), 0);
    EXPECT_EQ(p.Sections[20].Name, "E19");
}

TEST(ProjectReader, SectionFieldThatIsNoNumberNamesFileLineAndValue) {
    struct Case {
        std::string line;
        std::string value;
    };
    const Case cases[] = {
        {PointLine("1O.5", "100", "1", "2"), "1O.5"},
        {PointLine("1", "", "1", "2"), "\"\""},
        {PointLine("1", "100", "1", "2", "1.5"), "1.5"},
        {SectionHeader("E2", "três"), "três"},
        {SectionHeader("E2", "3", "5OO"), "5OO"},
    };
    for (const Case& c : cases) {
        TempProject t;
        t.WriteAlignment({Station("0", "1", "1"), Station("20", "1", "1")});
        t.WriteSections({SectionHeader("E1", "1"), PointLine("0", "100", "1", "2"), c.line});
        Loaded l(t);
        std::string msg = ErrorOf<ConversionError>(l);
        EXPECT_NE(msg.find(t.Sections()), std::string::npos) << msg;
        EXPECT_NE(msg.find("linha 8"), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.value), std::string::npos) << msg;
        EXPECT_EQ(l.s.project.Sections[1].ElevationAt(1), 100.0L) << "the sections read before stay";
        EXPECT_EQ(l.s.project.companyText, "") << "the settings file is not read after a failure";
    }
}

// Three loads from one folder: as written it loads with no sections; a missing suite folder fails
// on dorvan.ini once the alignment has been read; a missing alignment fails with no box shown.
TEST(ProjectReader, MissingProjectFileIsNoErrorButMissingOtherFilesAre) {
    TempProject t;
    t.WriteAlignment({Station("0", "1", "1")});
    {
        Loaded l(t);
        EXPECT_EQ(l.Run(), LoadOutcome::Loaded);
        EXPECT_EQ(l.s.project.SectionCount, 0);
        EXPECT_EQ(l.s.project.companyText, "Prefeitura Municipal de São João");
    }
    {
        Loaded l(t);
        // The path in the message is the suite folder joined with "/dorvan.ini".
        l.s.suiteDir = t.Path("nenhuma");
        std::string msg = ErrorOf<FileError>(l);
        EXPECT_NE(msg.find(t.Path("nenhuma") + "/dorvan.ini"), std::string::npos) << msg;
        EXPECT_EQ(l.s.budget.edit11, "0.000") << "what was read stays";
    }
    {
        Loaded l(t);
        l.s.project.AlignmentFileName = t.Path("outra.alg");
        std::string msg = ErrorOf<FileError>(l);
        EXPECT_NE(msg.find(t.Path("outra.alg")), std::string::npos) << msg;
        EXPECT_TRUE(l.ui.calls.empty());
    }
}

// A project without sections still opens, but the user hears why its service note
// will be empty, with the sections file named; sections declaring no points are named
// with their lines of that file, since the cells they leave empty stop later steps.
TEST(ProjectReader, MissingOrEmptySectionsFileIsToldAndPointlessSectionNamesItsLine) {
    // Each case must still load and raise exactly one warning box naming the sections file.
    struct Case {
        const char* what;
        const char* sections;  // nullptr: no file
        const char* says;
    };
    const Case cases[] = {
        {"sem arquivo", nullptr, "não existe"},
        {"arquivo vazio", "", "nenhuma seção"},
        {"só o cabeçalho", "PROJETO\n\n\n\n\n", "nenhuma seção"},
    };
    for (const Case& c : cases) {
        TempProject t;
        t.WriteAlignment({Station("0", "1", "1")});
        if (c.sections) t.Write("Estrada-Projeto.scc", c.sections);
        Loaded l(t);
        ASSERT_EQ(l.Run(), LoadOutcome::Loaded) << c.what;
        // Only the "message" calls are kept; any other kind of call is left out of the count.
        const auto messages = l.ui.Of("message");
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_NE(messages[0].text.find(t.Sections()), std::string::npos) << messages[0].text;
        EXPECT_NE(messages[0].text.find(c.says), std::string::npos) << messages[0].text;
        EXPECT_EQ(messages[0].icon, MessageIcon::Warning);
    }
    TempProject t;
    t.WriteAlignment({Station("0", "1", "1"), Station("20", "1", "1"), Station("40", "1", "1")});
    t.WriteSections({SectionHeader("E0", "1"), PointLine("0", "100", "1", "2"), SectionHeader("E1", "0"),
                     SectionHeader("E2", "-3")});
    Loaded l(t);
    ASSERT_EQ(l.Run(), LoadOutcome::Loaded);
    ASSERT_EQ(l.ui.calls.size(), 1u);
    const std::string msg = l.ui.calls[0].text;
    EXPECT_NE(msg.find(t.Sections()), std::string::npos) << msg;
    EXPECT_NE(msg.find("\"E1\" (linha 8, 0 pontos)"), std::string::npos) << msg;
    EXPECT_NE(msg.find("\"E2\" (linha 9, -3 pontos)"), std::string::npos) << msg;
    EXPECT_EQ(msg.find("\"E0\""), std::string::npos) << msg;
    EXPECT_EQ(l.s.project.SectionCount, 3) << "the sections still load";
}

namespace {

// Every line end of `bytes` (CR LF, LF or CR) replaced by `end`.
std::string WithLineEnds(const std::string& bytes, const std::string& end) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            // A CR directly followed by LF is one line end, so CR LF yields a single `end`.
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            out += end;
        } else {
            out += bytes[i];
        }
    }
    return out;
}

}  // namespace

// Loads the same fixture project three times, with all three files rewritten to CR LF, LF and CR,
// and requires identical results each time.
TEST(ProjectReader, LineEndsOfEveryFileAreReadAlike) {
    const std::string fixtures = QUANT_FIXTURES_DIR "/projeto/";
    std::string grids[3];
    int index = 0;
    for (const char* end : {"\r\n", "\n", "\r"}) {
        TempProject t;
        t.Write("Estrada.alg", WithLineEnds(ReadWholeFile(fixtures + "Estrada-Teste.alg"), end));
        t.Write("Estrada-Projeto.scc", WithLineEnds(ReadWholeFile(fixtures + "Estrada-Teste-Projeto.scc"), end));
        t.Write("telmira/dorvan.ini", WithLineEnds(ReadWholeFile(fixtures + "telmira/dorvan.ini"), end));
        Loaded l(t);
        ASSERT_EQ(l.Run(), LoadOutcome::Loaded);
        const ProjectModel& p = l.s.project;
        EXPECT_GT(p.SectionCount, 3) << "line end " << index;
        EXPECT_GT(p.StationCount, 3) << "line end " << index;
        EXPECT_FALSE(p.companyText.empty()) << "line end " << index;
        // The digest joins the TSV of both grids with the scalar results, so any difference in how
        // lines are split changes the string.
        grids[index++] = GridToTsv(p.estgrid) + GridToTsv(p.volgrid) + p.companyText +
                         std::to_string(p.SectionCount) + l.s.budget.Edit8 + p.Sections[2].Name;
    }
    EXPECT_EQ(grids[1], grids[0]);
    EXPECT_EQ(grids[2], grids[0]);
}

// Each case replaces one project file with a folder, a FIFO or a link to /dev/zero. The load must
// refuse it by its type and name the kind, rather than opening a FIFO with no writer, which
// blocks, or reading /dev/zero, which never ends.
TEST(ProjectReader, OnlyRegularFilesAreReadAndTheRestIsNamedInTheMessage) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        const char* file;  // which file of the project it replaces
        const char* kind;
    };
    auto folder = [](const std::string& p) { std::filesystem::create_directory(p); };
    auto fifo = [](const std::string& p) { ::mkfifo(p.c_str(), 0644); };
    auto zeros = [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); };
    const Case cases[] = {
        {"settings as a folder", folder, "telmira/dorvan.ini", "é uma pasta"},
        {"settings as a FIFO", fifo, "telmira/dorvan.ini", "é um FIFO"},
        {"sections as a FIFO", fifo, "Estrada-Projeto.scc", "é um FIFO"},
        {"sections as a link to /dev/zero", zeros, "Estrada-Projeto.scc", "é um dispositivo de caracteres"},
        {"sections as a folder", folder, "Estrada-Projeto.scc", "é uma pasta"},
        {"alignment as a folder", folder, "Estrada.alg", "é uma pasta"},
        {"alignment as a FIFO", fifo, "Estrada.alg", "é um FIFO"},
    };
    for (const Case& c : cases) {
        TempProject t;
        t.WriteAlignment({Station("0", "1", "1")});
        // Removed first, since create_directory, mkfifo and create_symlink do not replace an
        // existing file.
        std::filesystem::remove(t.Path(c.file));
        c.make(t.Path(c.file));
        Loaded l(t);
        EXPECT_EQ(ErrorOf<FileError>(l), "O caminho " + t.Path(c.file) + " não é um arquivo comum (" + c.kind + ").")
            << c.what;
    }
}

// Each of the 200000 bare VOLM lines counts as a volume row but stores no cells, so the stored
// count stays within what the titles and styles take.
TEST(ProjectReader, ShortVolumeLinesStoreNoEmptyCells) {
    // Bare "VOLM" lines by the hundred thousand: the grid keeps nothing for them.
    TempProject t;
    // A bare station line too.
    std::string body = Header() + Station("0", "1", "1") + "\r\nESTC\r\n" + Station("20", "2", "2") + "\r\n";
    const int bare = 200000;
    for (int i = 0; i < bare; ++i) body += "VOLM\r\n";
    t.Write("Estrada.alg", body);
    Loaded l(t);
    ASSERT_EQ(l.Run(), LoadOutcome::Loaded);
    EXPECT_EQ(l.s.project.VolumeRowCount, bare);
    EXPECT_EQ(l.s.project.volgrid.RowCount(), bare + 1);
    // The titles and styles of the layout, not a row of cells per line.
    EXPECT_LT(l.s.project.volgrid.StoredCellCount(), 200u);
    EXPECT_LT(l.s.project.estgrid.StoredCellCount(), 100u);
    // The bare ESTC in row 2 still gets its number in column 0.
    EXPECT_EQ(l.s.project.estgrid.Cell(0, 2), "2");
}

// The message keeps the whole value past the NUL byte, showing it as \0, so "2\00x" appears in
// full.
TEST(ProjectReader, AValueWithANulByteIsQuotedWhole) {
    TempProject t;
    // The literal is split so the '0' after the NUL stays a digit instead of joining an octal
    // escape; the length 4 keeps the NUL inside the string.
    t.WriteAlignment({Station("0", "1", "1"), Station(std::string("2\0" "0x", 4), "1", "1")});
    Loaded l(t);
    EXPECT_EQ(ErrorOf<ConversionError>(l),
              "Arquivo " + t.Alignment() + ", linha 22: a progressiva \"2\\00x\" não é um número válido.");
}
