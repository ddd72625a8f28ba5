#pragma once
// What a tab needs of the main window to run a button's work: one place that turns
// an engine error into a message box and shows the session again afterwards.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/session/WorkItems.h"

class QUndoStack;

namespace engine::cad {
class CadBridge;
}
namespace engine::dxf {
class DxfDrawing;
}

namespace desktop {

class HandlerHost {
public:
    virtual ~HandlerHost() = default;

    // Runs the work; an exception it lets out ends it and is shown to the user, and
    // whatever it wrote before stays. Every tab re-reads the session afterwards.
    virtual void RunHandler(const std::function<void()>& work) = 0;
    // The CAD application the calculations read and draw through.
    virtual engine::cad::CadBridge& Cad() = 0;
    // Opens the print preview of a report ("nt", "orc" ...) and returns when it closes.
    virtual void PreviewReport(const std::string& report) = 0;
    // The session's edits the user can take back (Ctrl+Z): typed cells and fields.
    virtual QUndoStack* EditHistory() = 0;
    // Brings the tab of a work item to the front with a cell of its grid selected
    // (column, grid row) and in view. Nothing by default.
    virtual void ShowCell(engine::WorkItemId item, int col, int gridRow) {
        (void)item, (void)col, (void)gridRow;
    }
    // The drawing open in the drawing window; nullptr without one.
    virtual const engine::dxf::DxfDrawing* OpenDrawing() { return nullptr; }
    // Brings the drawing window up with these entities marked and in view. False when
    // there is no window or none of them is in it. Nothing by default.
    virtual bool HighlightInDrawing(const std::vector<std::uint64_t>& entities) {
        (void)entities;
        return false;
    }
    // The layer names (or block names) of the open drawing; none without a drawing.
    virtual std::vector<std::string> DrawingNames(bool blocks) {
        (void)blocks;
        return {};
    }
};

}  // namespace desktop
