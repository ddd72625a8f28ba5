// The speed-bump configuration file: what is written, and how its lines are read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "RoadFixture.h"
#include "engine/Errors.h"
#include "engine/calc/SpeedBumpConfig.h"
#include "engine/text/AtomicFile.h"

using namespace engine;

namespace {

// The sixth line of the file is the first check box, after the five value lines. The cases show
// that a line ticks only when its first character is '1'. So "1abc" and "11" tick, while " 1" with
// a leading space and the empty line do not.
TEST(SpeedBumpConfigFile, CheckBoxLinesTickOnALeadingOne) {
    struct Case {
        const char* line;
        bool ticked;
    };
    const Case cases[] = {{"1", true}, {"1abc", true}, {"0", false}, {"", false}, {" 1", false}, {"11", true}};
    for (const Case& c : cases) {
        // Builds an eight-line CRLF file: five values, then the three check-box lines. The case's
        // line comes first, "1" second and "0" third, so checks[1] and checks[2] must read the
        // same in every case.
        const std::string text = std::string("2\r\n35\r\n3.5\r\n2\r\n35\r\n") + c.line + "\r\n1\r\n0\r\n";
        const SpeedBumpConfig cfg = ParseSpeedBumpConfig(text);
        EXPECT_EQ(cfg.checks[0], c.ticked) << '"' << c.line << '"';
        EXPECT_TRUE(cfg.checks[1]);
        EXPECT_FALSE(cfg.checks[2]);
    }
}

TEST(SpeedBumpConfigFile, LinesAreTakenAsWrittenWhateverTheLineEnds) {
    // Bare LF and CR line ends, a Windows-1252 letter, and a file that stops early:
    // the missing lines read as empty.
    const SpeedBumpConfig cfg = ParseSpeedBumpConfig("2.50\n 40 \rdez\xe9\r\n");
    EXPECT_EQ(cfg.values[0], "2.50");
    // Values are kept as written: the surrounding spaces are not trimmed, and a lone CR ends the
    // line.
    EXPECT_EQ(cfg.values[1], " 40 ");
    // The 0xE9 byte of the file comes back as the letter "é" in the value.
    EXPECT_EQ(cfg.values[2], "dezé");
    // The fourth line is absent from the text, so it reads as empty, and so does the first
    // check-box line below.
    EXPECT_EQ(cfg.values[3], "");
    EXPECT_FALSE(cfg.checks[0]);
}

TEST(SpeedBumpConfigFile, SavedFileReloadsIntoTheSameTab) {
    roadtest::Road road;
    SpeedBumpTab& t = road.s.bumps;
    t.AlignEdit1 = "1.75";
    t.AlignEdit5 = "40";
    t.CheckBox2 = false;
    // The process id in the name keeps parallel test processes from writing the same file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("lombadas-" + std::to_string(::getpid()) + ".clb")).string();
    // The queued answer stands in for the file dialog, so the save runs without a real dialog.
    road.rig.ui.fileAnswers.push_back(path);
    RunSaveSpeedBumpConfig(road.ctx);
    // Edited fields are saved as typed ("1.75", "40"). Untouched fields are saved with two
    // decimals (35.00, 3.50, 2.00), and the three boxes as 1 or 0, each line ending in CRLF.
    EXPECT_EQ(ReadWholeFile(path), "1.75\r\n35.00\r\n3.50\r\n2.00\r\n40\r\n1\r\n0\r\n1\r\n");

    roadtest::Road other;
    other.rig.ui.fileAnswers.push_back(path);
    RunOpenSpeedBumpConfig(other.ctx);
    EXPECT_EQ(other.s.bumps.AlignEdit1, "1.75");
    EXPECT_EQ(other.s.bumps.AlignEdit5, "40");
    EXPECT_FALSE(other.s.bumps.CheckBox2);
    EXPECT_TRUE(other.s.bumps.CheckBox3);
    // The save dialog asks before overwriting, and a cancelled dialog changes nothing.
    RunSaveSpeedBumpConfig(other.ctx);
    ASSERT_EQ(other.rig.ui.Of("save").size(), 1u);
    EXPECT_EQ(other.rig.ui.Of("save")[0].text, "Arquivos de Configuração de Lombadas (*.clb)|*.clb");
    EXPECT_TRUE(other.rig.ui.fileQuestions.back().confirmOverwrite);
    EXPECT_EQ(other.rig.ui.fileQuestions.back().defaultExtension, "clb");
    std::filesystem::remove(path);
    other.rig.ui.fileAnswers.push_back(path);
    // Opening a file that no longer exists throws FileError and leaves the tab with the values
    // loaded before.
    EXPECT_THROW(RunOpenSpeedBumpConfig(other.ctx), FileError);
    EXPECT_EQ(other.s.bumps.AlignEdit1, "1.75");
}

}  // namespace
