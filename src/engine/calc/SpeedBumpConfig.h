#pragma once
// The speed-bump configuration file (.clb): eight lines, CR LF, Windows-1252 — the
// texts of AlignEdit1 to AlignEdit5 as typed, then "1" or "0" for CheckBox1 to
// CheckBox3.
#include <string>
#include <string_view>

#include "engine/calc/CalcContext.h"

namespace engine {

struct SpeedBumpConfig {
    std::string values[5];  // AlignEdit1 .. AlignEdit5, as written
    bool checks[3] = {false, false, false};  // CheckBox1 .. CheckBox3
};

// The file's bytes into a configuration: lines end at CR LF, LF or CR; a missing line
// reads as empty; a box is ticked when its line starts with "1", else cleared.
SpeedBumpConfig ParseSpeedBumpConfig(std::string_view bytes);
// The file's bytes for the tab's configuration.
std::string SpeedBumpConfigText(const SpeedBumpTab& tab);
// Puts a configuration into the tab's boxes.
void ApplySpeedBumpConfig(SpeedBumpTab& tab, const SpeedBumpConfig& config);

// Reads a file into the tab (FileError naming it when it cannot be read).
void LoadSpeedBumpConfig(Session& session, const std::string& path);
// Writes the tab's configuration atomically (FileError naming the file).
void SaveSpeedBumpConfig(const Session& session, const std::string& path);

// "Abrir Configuração" (Button20) and "Salvar Configuração" (Button21): a file dialog,
// then the load or the save; a cancelled dialog does nothing. The save dialog asks
// before overwriting.
void RunOpenSpeedBumpConfig(CalcContext& ctx);
void RunSaveSpeedBumpConfig(CalcContext& ctx);

}  // namespace engine
