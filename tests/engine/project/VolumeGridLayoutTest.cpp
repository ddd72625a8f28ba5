#include <gtest/gtest.h>

#include "engine/project/VolumeGridLayout.h"
#include "engine/session/Session.h"

using namespace engine;

// The volume tab shows the fixed columns as they are declared, each over the column of
// the same meaning: the declarations are read here, not written out again.
TEST(VolumeGridLayout, FixedColumnsHaveTheirTitlesWidthsAndColours) {
    Session s;
    const Grid& g = s.project.volgrid;
    const auto& declared = VolumeColumnLayouts();
    EXPECT_EQ(g.ColCount(), kVolFixedColumns);
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_FALSE(g.Editable());
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.DefaultRowHeight(), 20);
    for (int c = 0; c < kVolFixedColumns; ++c) {
        EXPECT_EQ(g.Title(c), declared[c].title) << c;
        EXPECT_EQ(g.Column(c).width, declared[c].width) << c;
        EXPECT_EQ(g.BackgroundOf(c, 1), declared[c].background) << c;
        EXPECT_EQ(g.AlignOf(c, 1), CellAlign::Center) << c;
        // Titles of the category volumes are silver; the others show the column's colour.
        const bool category = c >= kVolCutVolumeCV && c <= kVolFillVolume3C;
        EXPECT_EQ(g.BackgroundOf(c, 0), category ? std::optional<Rgb>(colors::kSilver) : declared[c].background) << c;
    }
    // The columns the calculators read by name stand under the titles that say so.
    const std::pair<int, const char*> named[] = {
        {kVolStation, "Estaca"},
        {kVolHalfDistance, "Semi Distância"},
        {kVolCutVolumeCV, "Vol. Cor. CV"},
        {kVolFillVolume3C, "Vol At. 3C"},
        {kVolCutVolume, "Volume Corte"},
        {kVolFillVolume, "Volume Aterro"},
        {kVolBrucknerOrdinate, "Ord Bruckner"},
        {kVolAccumulatedCutVolume, "V Acum Corte"},
        {kVolAccumulatedFillVolume, "V Acum Aterro"},
    };
    for (const auto& [column, title] : named) EXPECT_EQ(g.Title(column), title) << column;
}
