#pragma once
// The road project in memory: identity, station grid, earthwork volume grid and
// cross sections. Filled once by the project reader, read by everything else.
#include <string>
#include <vector>

#include "engine/grid/Grid.h"
#include "engine/project/Section.h"

namespace engine {

// Columns of estgrid that the calculations read; the others carry the file's text.
enum StationColumn : int {
    kStationNumber = 0,  // 1, 2, ... in file order
    kStationName = 1,
    kStationChainage = 3,
    kStationNorth = 4,
    kStationEast = 5,
    kStationGroundElevation = 6,
    kStationGradeElevation = 7,
    kStationTypicalSection = 8,  // applies from this station on; "Obra de Arte" marks a structure
    kStationColumns = 21,
};

// Columns of volgrid: the fixed ones (titles, widths and colours in
// VolumeGridLayout.cpp), then those the alignment file adds.
enum VolumeColumn : int {
    kVolStation = 0,
    kVolCutArea = 1,
    kVolFillArea = 2,
    kVolCutAreaCV = 3,
    kVolFillAreaCV = 4,
    kVolCutArea1C = 5,
    kVolFillArea1C = 6,
    kVolCutArea2C = 7,
    kVolFillArea2C = 8,
    kVolCutArea3C = 9,
    kVolFillArea3C = 10,
    kVolEffectiveCutArea = 11,
    kVolGeometricFillArea = 12,
    kVolEffectiveFillArea = 13,
    kVolAccumulatedCutArea = 14,
    kVolAccumulatedFillArea = 15,
    kVolHalfDistance = 16,
    kVolCutVolumeCV = 17,
    kVolFillVolumeCV = 18,
    kVolCutVolume1C = 19,
    kVolFillVolume1C = 20,
    kVolCutVolume2C = 21,
    kVolFillVolume2C = 22,
    kVolCutVolume3C = 23,
    kVolFillVolume3C = 24,
    kVolCutVolume = 25,
    kVolFillVolume = 26,
    kVolCutMinusFill = 27,
    kVolLateralCompensation = 28,
    kVolBrucknerOrdinate = 29,
    kVolAccumulatedCutVolume = 30,
    kVolAccumulatedFillVolume = 31,
    kVolFixedColumns = 32,
    // Version 2 files: the lateral-ditch volume of the interval, when the column's
    // title reads "SARJETAS" (later files add a column of that title anywhere).
    kVolVersion2Ditch = 30,
    // The third column the file adds: the surfacing volume of the interval.
    kVolSurfacingVolume = 34,
};

struct ProjectModel {
    ProjectModel();

    std::string AlignmentFileName;  // full path given on the command line; empty without one
    long double AlignmentVersion = 0;
    std::string companyText;         // second line of the suite's settings file

    int StationCount = 0;      // ESTC records read into estgrid
    int VolumeRowCount = 0;    // VOLM records read into volgrid
    int SectionCount = 0;      // sections read into Sections
    int FixedVolumeColumns = 32;  // 32 for version 3 files and later, 18 before

    Grid estgrid;               // hidden station grid, 21 stored columns, row 0 empty
    Grid volgrid;               // earthwork volumes, shown on the volume tab
    std::vector<TSecao> Sections;  // 1..SectionCount; entry 0 never used

    // Whether the earthwork grid has the volume columns of the current layout (version
    // 3 files on): accumulated volumes and Bruckner ordinates. A version 2 file has
    // columns of its own in their places (its additional columns start at 18).
    bool HasAccumulatedVolumes() const { return FixedVolumeColumns >= kVolFixedColumns; }

    // AlignmentFileName without its last four characters, plus the suffix.
    std::string SiblingFile(const std::string& suffix) const;
    std::string ProjectFileName() const { return SiblingFile("-Projeto.scc"); }
    std::string QuantityReportFileName() const { return SiblingFile(".rpr"); }
};

}  // namespace engine
