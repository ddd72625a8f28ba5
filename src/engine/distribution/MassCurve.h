#pragma once
// The points of the mass-haul (Bruckner) diagram as drawn: each station with a numeric
// ordinate and chainage, in row order. Drawing skips what it cannot place; the
// distribution itself refuses it with a message.
#include <string>
#include <vector>

namespace engine {

struct ProjectModel;

struct MassCurvePoint {
    int row = 0;
    long double chainage = 0;  // m
    long double ordinate = 0;  // m3
};

std::vector<MassCurvePoint> MassCurve(const ProjectModel& project);

}  // namespace engine
