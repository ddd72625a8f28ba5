#include "engine/cad/dxf/DxfContent.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Errors.h"

namespace engine::dxf {
namespace {

// The highest handle ever given: one below the largest number, so that $HANDSEED can
// always name the next one.
constexpr std::uint64_t kLastHandle = ~std::uint64_t(0) - 1;

// The first handle of a run of `count` from `first` when the run fits, else 0.
std::uint64_t Fit(std::uint64_t first, std::uint64_t count) {
    if (first == 0 || first > kLastHandle || count - 1 > kLastHandle - first) return 0;
    return first;
}

// Where a run starts: at the next handle, or, when $HANDSEED was set so high that the
// run does not fit above it, just above the highest handle in use.
std::uint64_t RunStart(const DrawingContent& c, std::uint64_t count) {
    if (std::uint64_t first = Fit(c.nextHandle, count)) return first;
    return c.maxHandle < kLastHandle ? Fit(c.maxHandle + 1, count) : 0;
}

}  // namespace

std::uint64_t DrawingContent::AllocateHandles(std::uint64_t count) {
    if (!handles) return 0;
    RequireHandles(count);
    if (count == 0) count = 1;
    const std::uint64_t first = RunStart(*this, count);
    nextHandle = first + count;  // at most one past kLastHandle: no overflow
    maxHandle = std::max(maxHandle, nextHandle - 1);
    return first;
}

void DrawingContent::RequireHandles(std::uint64_t count) const {
    if (!handles || RunStart(*this, count == 0 ? 1 : count) != 0) return;
    throw CadError("O desenho " + fileName + " não tem mais identificadores (handles) livres para novas entidades: o " +
                   "maior em uso é " + HandleText(maxHandle) + ".");
}

void DrawingContent::RegisterApplication(const std::string& name) {
    auto same = [&](const std::string& n) { return EqualNoCase(n, name); };
    if (std::any_of(applications.begin(), applications.end(), same)) return;
    if (std::any_of(addedApplications.begin(), addedApplications.end(),
                    [&](const AddedTableEntry& e) { return same(e.name); }))
        return;
    if (layout.appid.begin == kNoOffset && newAppidTable == 0 && Modern()) newAppidTable = AllocateHandles();
    AddedTableEntry entry;
    entry.name = name;
    entry.handle = Modern() ? AllocateHandles() : 0;  // R12 table entries carry no handles
    addedApplications.push_back(std::move(entry));
}

bool DrawingContent::HasLayer(std::string_view name) const {
    if (name == "0") return true;
    for (const Layer& l : layers)
        if (EqualNoCase(l.name, name)) return true;
    for (const AddedTableEntry& l : addedLayers)
        if (EqualNoCase(l.name, name)) return true;
    return false;
}

void DrawingContent::AddLayer(const std::string& name, int color) {
    if (HasLayer(name)) return;
    if (layout.layer.begin == kNoOffset && newLayerTable == 0 && Modern()) newLayerTable = AllocateHandles();
    AddedTableEntry entry;
    entry.name = name;
    entry.handle = Modern() ? AllocateHandles() : 0;
    entry.color = color == 0 || std::abs(color) > 255 ? 7 : color;
    entry.continuous = std::any_of(linetypes.begin(), linetypes.end(),
                                   [](const std::string& t) { return EqualNoCase(t, "CONTINUOUS"); });
    Layer layer;
    layer.name = name;
    layer.color = entry.color;
    layers.push_back(std::move(layer));
    addedLayers.push_back(std::move(entry));
}

int DrawingContent::FindBlock(std::string_view name) const {
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (EqualNoCase(blocks[i].name, name)) return static_cast<int>(i);
    return -1;
}

}  // namespace engine::dxf
