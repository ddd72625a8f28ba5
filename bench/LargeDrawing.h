#pragma once
// The generated drawings the drawing benchmarks open: one of 10,000 lightweight
// polylines of 100 vertices (1,000,000 vertices) and 100,000 points, and a survey
// drawing of about 200 MB (contour lines, points, tree blocks), in UTM-like coordinates.
#include <string>

namespace benchdata {

std::string LargeDrawing();
std::string SurveyDrawing();

}  // namespace benchdata
