#pragma once
// One slice of the budget's pie chart: a group's name and its sub total. The chart
// widget and the printed budget draw these; the engine only fills them.
#include <string>

namespace engine {

struct PieSlice {
    std::string label;
    long double value = 0;
};

}  // namespace engine
