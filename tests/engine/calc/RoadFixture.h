#pragma once
// A small road built straight into the session for the drainage and speed-bump
// tests: stations with a chainage and a grade elevation, a service note whose
// platform edges stand 3 m either side of the axis, 1 m above the offsets 5 m out.
// In plan the axis runs east along y = 0 with x equal to the chainage; the left
// offset lies at y = 5, the right one at y = -5.
#include <string>

#include "engine/cad/FakeCad.h"
#include "engine/calc/CalcContext.h"
#include "engine/text/NumberText.h"

namespace roadtest {

using namespace engine;

struct Road {
    fakecad::Rig rig;
    Session s;
    CalcContext ctx{s, rig.ui, rig.bridge};
    int L = 0;

    // Adds the next station; a structure row carries only its name and "Obra de Arte".
    int Station(long double chainage, long double grade, bool structure = false) {
        const int r = ++L;
        const std::string name = std::to_string(r - 1);
        Grid& est = s.project.estgrid;
        est.SetRowCount(r + 1);
        est.SetCell(0, r, std::to_string(r));
        est.SetCell(1, r, name);
        est.SetCell(3, r, NumberToText(chainage));
        est.SetCell(7, r, NumberToText(grade));
        Grid& vol = s.project.volgrid;
        vol.SetRowCount(r + 1);
        vol.SetCell(0, r, name);
        Grid& n = s.nota.sgnt;
        n.SetRowCount(r + 1);
        n.SetCell(0, r, name);
        if (structure) {
            n.SetCell(1, r, "Obra de Arte");
            return r;
        }
        Sides(r, "99", "100", "100", "99");
        n.SetCell(2, r, "-5.000");
        n.SetCell(4, r, "-3.000");
        n.SetCell(9, r, "3.000");
        n.SetCell(11, r, "5.000");
        n.SetCell(6, r, NumberToText(grade));
        n.SetCell(12, r, "5.000");
        n.SetCell(13, r, NumberToText(chainage));
        n.SetCell(20, r, "-5.000");
        n.SetCell(21, r, NumberToText(chainage));
        return r;
    }
    // Offset and edge elevations of a row: left offset, left edge, right edge, right offset.
    void Sides(int r, const char* leftOffset, const char* leftEdge, const char* rightEdge, const char* rightOffset) {
        Grid& n = s.nota.sgnt;
        n.SetCell(1, r, leftOffset);
        n.SetCell(3, r, leftEdge);
        n.SetCell(8, r, rightEdge);
        n.SetCell(10, r, rightOffset);
    }
};

}  // namespace roadtest
