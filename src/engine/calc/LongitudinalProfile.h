#pragma once
// The longitudinal profile as drawn on the volume tab: ground and grade at the axis
// station by station (station grid), the structure stretches, and the speed bumps and
// culverts once their tabs have computed them.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct Session;

struct ProfileStation {
    int row = 0;
    long double chainage = 0;              // m
    std::optional<long double> ground;     // m; none when the file left it blank
    std::optional<long double> grade;      // m
};

struct LongitudinalProfile {
    std::vector<ProfileStation> stations;  // stations with a chainage, in row order
    std::vector<std::pair<long double, long double>> structures;  // chainage from, to
    std::vector<long double> bumps;     // chainages of stations with speed bumps
    std::vector<long double> culverts;  // chainages of stations with culverts
};

LongitudinalProfile ReadLongitudinalProfile(const Session& session);

}  // namespace engine
