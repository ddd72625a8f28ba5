/*
 * Sets up the earthwork volume grid. A static table of the 32 fixed columns' titles, widths and
 * optional backgrounds drives ApplyVolumeGridLayout. Columns the file adds past them get uniform
 * aqua, centred number formatting. Single cells take red or black text by their sign.
 */
#include "engine/project/VolumeGridLayout.h"

namespace engine {

const std::array<VolumeColumnLayout, kVolFixedColumns>& VolumeColumnLayouts() {
    using namespace colors;
    // Built once on first call and returned by reference; its order must follow VolumeColumn,
    // since ApplyVolumeGridLayout pairs entry c with column c.
    static const std::array<VolumeColumnLayout, kVolFixedColumns> kCols = {{
        {"Estaca", 84, {}},           {"A Corte", 63, {}},          {"A Aterro", 62, {}},
        {"CV Corte", 63, kLightYellow}, {"CV Aterro", 63, kLightYellow}, {"1C Corte", 63, kLightYellow},
        {"1C Aterro", 63, kLightYellow}, {"2C Corte", 63, kLightYellow}, {"2C Aterro", 63, kLightYellow},
        {"3C Corte", 63, kLightYellow}, {"3C Aterro", 63, kLightYellow}, {"Efet Corte", 69, {}},
        {"Geo Aterro", 68, {}},       {"Efet Aterro", 71, {}},      {"A Acum Corte", 84, kLightRed},
        {"A Acum Aterro", 88, kLightRed}, {"Semi Distância", 89, kAqua}, {"Vol. Cor. CV", 76, kLightYellow},
        {"Vol. At. CV", 68, kLightYellow}, {"Vol. Cor. 1C", 78, kLightYellow}, {"Vol. At. 1C", 68, kLightYellow},
        {"Vol. Cor. 2C", 74, kLightYellow}, {"Vol At. 2C", 65, kLightYellow}, {"Vol Cor. 3C", 74, kLightYellow},
        {"Vol At. 3C", 64, kLightYellow}, {"Volume Corte", 87, {}},   {"Volume Aterro", 87, {}},
        {"C-A", 88, {}},              {"Comp Lateral", 86, {}},     {"Ord Bruckner", 84, {}},
        {"V Acum Corte", 85, kLightRed}, {"V Acum Aterro", 89, kLightRed},
    }};
    return kCols;
}

void ApplyVolumeGridLayout(Grid& g) {
    const auto& kCols = VolumeColumnLayouts();
    g.SetCaption("Volume de Terraplenagem");
    g.SetStationCol(0);
    g.SetColCount(kVolFixedColumns);
    g.SetFixed(1, 1);
    g.SetEditable(false);
    g.SetDefaultAlign(CellAlign::Center);
    g.SetDefaultRowHeight(20);
    for (int c = 0; c < kVolFixedColumns; ++c) {
        g.SetCell(c, 0, kCols[c].title);
        g.Column(c).width = kCols[c].width;
        g.Column(c).background = kCols[c].background;
        g.Column(c).number = c > 0;  // after the station, every column is a volume or an area
    }
    // Runs after the loop and paints only row 0, so the title cells of columns 17..24 (the CV to
    // 3C volumes) turn silver while the column backgrounds stay as set.
    for (int c = kVolCutVolumeCV; c <= kVolFillVolume3C; ++c) g.Style(c, 0).background = colors::kSilver;
}

}  // namespace engine

namespace engine {

void ApplyAdditionalVolumeColumns(Grid& g, int firstCol) {
    for (int c = firstCol; c < g.ColCount(); ++c) {
        ColumnFormat& f = g.Column(c);
        // Alternation counts from firstCol: with firstCol 32, columns 32 and 34 get 100 and
        // columns 33 and 35 get 150.
        f.width = (c - firstCol) % 2 == 0 ? 100 : 150;
        f.background = colors::kAqua;
        f.align = CellAlign::Center;
        f.number = true;
    }
}

void ApplySignColour(Grid& g, int col, int row) {
    const std::string& text = g.Cell(col, row);
    // Leading blanks and tabs are skipped, so "  -3" turns red; an empty or all-blank text gives
    // npos and stays black.
    std::size_t first = text.find_first_not_of(" \t");
    bool negative = first != std::string::npos && text[first] == '-';
    g.Style(col, row).fontColor = negative ? colors::kRed : colors::kBlack;
}

}  // namespace engine
