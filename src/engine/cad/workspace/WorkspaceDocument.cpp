/*
 * Serves a workspace document over a drawing it only observes. The weak pointer is shared with the
 * selection sets and the model space. Each method here first locks it through Drawing, so once the
 * drawing is closed every call raises CadError, even one that returns a kept value such as the
 * window handle. GetVariable derives a 4:3 view from the drawing's extents, or from the stored
 * ones, or from the limits of a new drawing.
 */
#include "engine/cad/workspace/WorkspaceDocument.h"

#include <algorithm>
#include <cmath>

#include "engine/cad/dxf/DxfText.h"

namespace engine::cad {

WorkspaceDocument::WorkspaceDocument(std::weak_ptr<dxf::DxfDrawing> drawing, std::intptr_t hwnd,
                                     WorkspaceSelectionSet::PickerSource picker)
    : drawing_(drawing),
      hwnd_(hwnd),
      selections_(std::make_shared<WorkspaceSelectionSets>(drawing, std::move(picker))),
      model_(drawing) {}

std::shared_ptr<dxf::DxfDrawing> WorkspaceDocument::Drawing() const {
    auto drawing = drawing_.lock();
    if (!drawing) throw CadError("O desenho foi fechado.");
    return drawing;
}

std::string WorkspaceDocument::Name() { return Drawing()->Name(); }

std::intptr_t WorkspaceDocument::Hwnd() {
    Drawing();
    return hwnd_;
}

VariableValue WorkspaceDocument::GetVariable(const std::string& name) {
    auto drawing = Drawing();
    Point3 min, max;
    if (!drawing->Extents(min, max)) {
        const dxf::DrawingContent& c = drawing->Content();
        bool usable = c.hasExtents && std::isfinite(c.extMin.x) && std::isfinite(c.extMax.x) &&
                      c.extMin.x <= c.extMax.x && c.extMin.y <= c.extMax.y && std::abs(c.extMin.x) < 1e19 &&
                      std::abs(c.extMax.x) < 1e19;
        min = usable ? c.extMin : Point3{0, 0, 0};
        max = usable ? c.extMax : Point3{12, 9, 0};  // the limits of a new drawing
    }
    // With extents 0,0 to 12,9, viewSize is max(9, 9) × 1.05 = 9.45 and the centre is 6,4.5. That
    // gives halfHeight 4.725 and halfWidth 6.3, so VSMAX is 24.9,18.675 and VSMIN is -12.9,-9.675.
    // The 1e-6 floor keeps the view of a single point above zero.
    double width = max.x - min.x, height = max.y - min.y;
    // A 4:3 view that shows everything with a small margin.
    double viewSize = std::max({height, width * 0.75, 1e-6}) * 1.05;
    double cx = (min.x + max.x) / 2, cy = (min.y + max.y) / 2;
    double halfWidth = viewSize / 0.75 / 2, halfHeight = viewSize / 2;
    // The name is matched in upper case, so "viewsize" finds VIEWSIZE.
    std::string key = dxf::UpperAscii(name);
    if (key == "VIEWSIZE") return {viewSize};
    if (key == "VIEWCTR") return {cx, cy, 0};
    if (key == "VSMAX") return {cx + 3 * halfWidth, cy + 3 * halfHeight, 0};
    if (key == "VSMIN") return {cx - 3 * halfWidth, cy - 3 * halfHeight, 0};
    throw CadError("Variável de desenho desconhecida: " + name + ".");
}

SelectionSets& WorkspaceDocument::Selections() {
    Drawing();
    return *selections_;
}

ModelSpace& WorkspaceDocument::Model() {
    Drawing();
    return model_;
}

std::vector<std::string> WorkspaceDocument::LayerNames() { return Drawing()->LayerNames(); }

std::vector<std::string> WorkspaceDocument::BlockNames() { return Drawing()->BlockNames(); }

}  // namespace engine::cad
