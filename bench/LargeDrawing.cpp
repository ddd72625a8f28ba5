// The generated drawings of the drawing benchmarks.
#include "LargeDrawing.h"

#include <cmath>
#include <cstdio>

namespace benchdata {
namespace {

// Ten thousand polylines of 100 vertices each give the 1,000,000 vertices; the points are separate
// entities.
constexpr int kPolylines = 10000;
constexpr int kVertices = 100;
constexpr int kPoints = 100000;

// Writes one group as two lines: the code right-aligned in three columns (code 5 gives "  5"),
// then the value.
void Append(std::string& out, int code, const char* value) {
    char line[64];
    int n = std::snprintf(line, sizeof line, "%3d\n", code);
    out.append(line, static_cast<std::size_t>(n));
    out += value;
    out += '\n';
}

// Three decimals, so 7000003.125 is written exactly and 500020.5 as "500020.500".
void AppendReal(std::string& out, int code, double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.3f", value);
    Append(out, code, text);
}

// Handles go under group 5 in uppercase hexadecimal: 256 is written "100".
void AppendHandle(std::string& out, unsigned long handle) {
    char text[24];
    std::snprintf(text, sizeof text, "%lX", handle);
    Append(out, 5, text);
}

// The header (release, handle seed) and the opening of the next section.
void AppendHeader(std::string& out, const char* handleSeed, const char* nextSection) {
    Append(out, 0, "SECTION");
    Append(out, 2, "HEADER");
    Append(out, 9, "$ACADVER");
    Append(out, 1, "AC1015");
    Append(out, 9, "$HANDSEED");
    Append(out, 5, handleSeed);
    Append(out, 0, "ENDSEC");
    Append(out, 0, "SECTION");
    Append(out, 2, nextSection);
}

// An entity's type, handle, layer and subclass, its own groups to follow.
void AppendEntity(std::string& out, const char* type, unsigned long handle, const char* layer, const char* subclass) {
    Append(out, 0, type);
    AppendHandle(out, handle);
    Append(out, 100, "AcDbEntity");
    Append(out, 8, layer);
    Append(out, 100, subclass);
}

}  // namespace

std::string LargeDrawing() {
    std::string out;
    // Reserves 64 MiB up front so the appends rarely reallocate.
    out.reserve(64u << 20);
    // Each entity takes the next handle from 0x100; the last of the 110,000 is 0x1AEAF, below the
    // seed FFFFFF.
    unsigned long handle = 0x100;
    AppendHeader(out, "FFFFFF", "ENTITIES");
    for (int p = 0; p < kPolylines; ++p) {
        // Even polylines go on BORDO, odd ones on LIMPEZA.
        AppendEntity(out, "LWPOLYLINE", handle++, p % 2 ? "LIMPEZA" : "BORDO", "AcDbPolyline");
        Append(out, 90, std::to_string(kVertices).c_str());
        Append(out, 70, "0");
        for (int v = 0; v < kVertices; ++v) {
            // Each polyline sits 3.25 m east and 0.5 m north of the previous one and zigzags with
            // period 7: for p=2, v=8 the vertex is (500020.5, 7000003.125).
            AppendReal(out, 10, 500000.0 + p * 3.25 + v * 1.75);
            AppendReal(out, 20, 7000000.0 + p * 0.5 + (v % 7) * 2.125);
        }
    }
    for (int i = 0; i < kPoints; ++i) {
        AppendEntity(out, "POINT", handle++, "ARVORES", "AcDbPoint");
        // A grid of 1000 columns 13.5 m apart and rows 11.25 m apart: i=1234 lands at (503159,
        // 7000011.25) with elevation 803.4.
        AppendReal(out, 10, 500000.0 + (i % 1000) * 13.5);
        AppendReal(out, 20, 7000000.0 + (i / 1000) * 11.25);
        AppendReal(out, 30, 800.0 + (i % 50) * 0.1);
    }
    Append(out, 0, "ENDSEC");
    Append(out, 0, "EOF");
    return out;
}

// Closed, wavy rings around a hill, each at its own elevation (group 38), as a
// contour map is drawn; then points on a grid with their elevation, then trees.
std::string SurveyDrawing() {
    constexpr int kContours = 3000, kContourVertices = 2000, kSurveyPoints = 100000, kTrees = 20000;
    std::string out;
    // About 210 MiB reserved for the roughly 200 MB this writes.
    out.reserve(210u << 20);
    unsigned long handle = 0x100;
    // The ARVORE block must be defined in BLOCKS before the INSERT entities below refer to it.
    AppendHeader(out, "FFFFFFF", "BLOCKS");
    Append(out, 0, "BLOCK");
    AppendHandle(out, handle++);
    Append(out, 8, "0");
    Append(out, 2, "ARVORE");
    Append(out, 70, "0");
    AppendReal(out, 10, 0);
    AppendReal(out, 20, 0);
    AppendReal(out, 30, 0);
    Append(out, 0, "CIRCLE");
    AppendHandle(out, handle++);
    Append(out, 8, "0");
    AppendReal(out, 10, 0);
    AppendReal(out, 20, 0);
    AppendReal(out, 40, 1.5);
    Append(out, 0, "ENDBLK");
    AppendHandle(out, handle++);
    Append(out, 8, "0");
    // The BLOCKS section is closed and ENTITIES opened here, since AppendHeader opens only the
    // section after the header.
    Append(out, 0, "ENDSEC");
    Append(out, 0, "SECTION");
    Append(out, 2, "ENTITIES");
    const double cx = 512000.0, cy = 7412000.0;
    for (int c = 0; c < kContours; ++c) {
        AppendEntity(out, "LWPOLYLINE", handle++, c % 5 == 0 ? "CURVA_MESTRA" : "CURVA_NIVEL", "AcDbPolyline");
        Append(out, 90, std::to_string(kContourVertices).c_str());
        // Flag 1 closes the ring, so the first vertex is not repeated at the end.
        Append(out, 70, "1");
        // Each ring is 0.5 higher: ring 10 is at 655.
        AppendReal(out, 38, 650.0 + c * 0.5);
        // Radii grow 2 m per ring, from 40 to 6038, and the terms below give an 8% five-lobe wave
        // and a 3% ripple.
        const double radius = 40.0 + c * 2.0;
        for (int v = 0; v < kContourVertices; ++v) {
            const double t = 6.283185307179586 * v / kContourVertices;
            const double r = radius * (1.0 + 0.08 * std::sin(5 * t + c * 0.01) + 0.03 * std::cos(17 * t));
            AppendReal(out, 10, cx + r * std::cos(t));
            AppendReal(out, 20, cy + r * std::sin(t));
        }
    }
    for (int i = 0; i < kSurveyPoints; ++i) {
        AppendEntity(out, "POINT", handle++, "PONTOS_LEVANTAMENTO", "AcDbPoint");
        // 400 columns 30 m apart by 250 rows 48 m apart; elevations repeat every 97 points.
        AppendReal(out, 10, cx - 6000.0 + (i % 400) * 30.0);
        AppendReal(out, 20, cy - 6000.0 + (i / 400) * 48.0);
        AppendReal(out, 30, 650.0 + (i % 97) * 0.75);
    }
    for (int i = 0; i < kTrees; ++i) {
        AppendEntity(out, "INSERT", handle++, "ARVORES", "AcDbBlockReference");
        Append(out, 2, "ARVORE");
        // Trees on 200 columns 50 m apart and 100 rows 100 m apart.
        AppendReal(out, 10, cx - 5000.0 + (i % 200) * 50.0);
        AppendReal(out, 20, cy - 5000.0 + (i / 200) * 100.0);
        AppendReal(out, 30, 0);
    }
    Append(out, 0, "ENDSEC");
    Append(out, 0, "EOF");
    return out;
}

}  // namespace benchdata
