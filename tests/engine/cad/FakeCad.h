/*
 * Stands in for the CAD application's object model, so the bridge can be driven without a real CAD
 * program. FakeApplication owns one Script and one Drawing. Every entity, selection set, model
 * space, document and application call reports to that Script first, so each call is logged and
 * can be made to fail or be rejected as busy. Tests set up content directly through Drawing's
 * helper methods and public fields, which bypass the Script. The bridge's own calls go through the
 * overridden methods. FakeClock, ScriptedRandom and FakeWindows record what they are asked, and
 * Rig ties all of these to one CadBridge.
 */
#pragma once
// A small CAD application for the bridge's tests: entities in memory, selection sets,
// a scripted user pick, and a script of failures and busy rejections with a call log.
#include <algorithm>
#include <climits>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/cad/ApplicationRegistry.h"
#include "engine/cad/BusyRetry.h"
#include "engine/cad/CadBridge.h"
#include "engine/cad/CadModel.h"
#include "engine/cad/RandomSource.h"
#include "engine/cad/WindowSystem.h"
#include "doubles/RecordingInteraction.h"
#include "engine/OutcomeOf.h"

namespace fakecad {

using namespace engine;
using namespace engine::cad;

// A count that Take never decrements, so a key given this count fails or is busy on every call.
inline constexpr int kAlways = INT_MAX;

// Compares byte by byte after tolower, so "temp" matches "TEMP". Strings of different lengths are
// unequal at once. The cast to unsigned char keeps tolower defined for bytes above 127.
inline bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Every call of the fake goes through Hit: it is logged ("Add TEMP"), and fails or is
// rejected as busy as often as the script says, keyed by the call ("Add") or by the
// call with its detail ("Add TEMP").
struct Script {
    // Full entries in call order. Count and Logged read only this.
    std::vector<std::string> log;
    std::map<std::string, int> failures;  // CadError this many times
    std::map<std::string, int> busy;      // CadBusyError (retry later) this many times
    std::map<std::string, std::set<int>> failNth;  // CadError on these calls (1 = the first)

    // The entry is logged before any check, so a call that throws still counts. The full key is
    // checked before the bare call, and for each key failNth, then failures, then busy. The first
    // match throws. Example: failures["Add"]=1 and a call Add("TEMP") find no "Add TEMP" entry,
    // take "Add" from 1 to 0 and throw "Add TEMP falhou". The next Add passes.
    void Hit(const std::string& call, const std::string& detail = "") {
        const std::string full = detail.empty() ? call : call + " " + detail;
        log.push_back(full);
        for (const std::string& key : {full, call}) {
            auto nth = failNth.find(key);
            // Count already includes this call, so the first call sees 1. For the bare key it
            // counts every detail, so failNth["Add"]={2} fails the second Add whatever its name.
            if (nth != failNth.end() && nth->second.count(Count(key))) throw CadError(full + " falhou");
            if (Take(failures, key)) throw CadError(full + " falhou");
            if (Take(busy, key)) throw CadBusyError(full + " ocupado", 2);
        }
    }
    // Calls logged as `entry`, or as `entry` with any detail.
    int Count(const std::string& entry) const {
        int n = 0;
        // The prefix must end in a space and start the entry. So Count("Add") ignores "AddLine",
        // and Count("Delete") ignores "Entity.Delete".
        for (const auto& l : log) n += l == entry || l.rfind(entry + " ", 0) == 0;
        return n;
    }
    bool Logged(const std::string& entry) const { return Count(entry) > 0; }

private:
    // False when the key is absent or its count is at or below zero. Otherwise it uses up one
    // count. Example: 2 fails two calls, then the key passes.
    static bool Take(std::map<std::string, int>& m, const std::string& key) {
        auto it = m.find(key);
        if (it == m.end() || it->second <= 0) return false;
        if (it->second != kAlways) --it->second;
        return true;
    }
};

// Fields are public so tests can set shapes and tags directly. Only the overridden reads and
// writes are logged.
class FakeEntity : public Entity {
public:
    FakeEntity(Script& s, std::string type, std::string layer) : script(s), type(std::move(type)), layer(std::move(layer)) {}
    Script& script;
    std::string type, layer, block;
    std::vector<double> coords;  // POINT: x, y, z; LWPOLYLINE: x, y per vertex
    Point3 insertion, start, end;
    // Keyed by the first group's value from SetXData. GetXData looks the key up ignoring case, but
    // Select's 1001 filter needs an exact key.
    std::map<std::string, GroupList> xdata;
    bool deleted = false;

    std::string EntityType() const override { return type; }
    std::vector<double> Coordinates() override {
        script.Hit("Coordinates");
        // Logged before the type check, so a rejected call on a LINE or INSERT still appears in
        // the log.
        if (type != "POINT" && type != "LWPOLYLINE") throw CadError(type + " não tem Coordinates");
        return coords;
    }
    Point3 InsertionPoint() override {
        script.Hit("InsertionPoint");
        return insertion;
    }
    Point3 StartPoint() override {
        script.Hit("StartPoint");
        return start;
    }
    Point3 EndPoint() override {
        script.Hit("EndPoint");
        return end;
    }
    GroupList GetXData(const std::string& application) override {
        script.Hit("GetXData", application);
        // Returns the first application whose name matches ignoring case, or an empty list when
        // none does.
        for (auto& [app, data] : xdata)
            if (SameText(app, application)) return data;
        return {};
    }
    void SetXData(const GroupList& data) override {
        script.Hit("SetXData", data.empty() ? "" : data[0].value);
        // Replaces the whole list stored for that application. An empty list is logged, then at(0)
        // throws std::out_of_range.
        xdata[data.at(0).value] = data;
    }
    void Delete() override {
        script.Hit("Entity.Delete");
        // The entity stays in Drawing::entities. Select, Live and LayerNames skip it from now on.
        deleted = true;
    }
};
using FakeEntityPtr = std::shared_ptr<FakeEntity>;

// Sets and model space hold a Drawing reference, so their methods are defined after Drawing is
// complete.
struct Drawing;

class FakeSelectionSet : public SelectionSet {
public:
    FakeSelectionSet(Drawing& d, std::string n) : drawing(d), name(std::move(n)) {}
    Drawing& drawing;
    std::string name;
    // Shares the drawing's entities, so tagging an item changes the entity in the drawing too.
    std::vector<FakeEntityPtr> items;

    std::string Name() const override { return name; }
    void Clear() override;
    void Select(int mode, const Point3&, const Point3&, const GroupList& filter) override;
    void SelectOnScreen() override;
    int Count() override;
    EntityPtr Item(int index) override;
    void Delete() override;
};

// Has no storage of its own. Every method reads or changes drawing.selectionSets.
class FakeSelectionSets : public SelectionSets {
public:
    explicit FakeSelectionSets(Drawing& d) : drawing(d) {}
    Drawing& drawing;
    int Count() override;
    SelectionSetPtr Item(int index) override;
    SelectionSetPtr Item(const std::string& name) override;
    SelectionSetPtr Add(const std::string& name) override;
};

// Every entity it creates lands on layer "0" and is logged, unlike Drawing's setup helpers.
class FakeModelSpace : public ModelSpace {
public:
    explicit FakeModelSpace(Drawing& d) : drawing(d) {}
    Drawing& drawing;
    EntityPtr AddLine(const Point3& start, const Point3& end) override;
    EntityPtr AddLightWeightPolyline(const std::vector<double>& xy) override;
    EntityPtr InsertBlock(const Point3& at, const std::string& nameOrPath, double xs, double ys, double zs,
                          double rotation) override;
};

// The open drawing: entities, selection sets, block names it defines, the user's pick.
struct Drawing : public Document {
    // Sets and model space only keep this reference. The Script reference is bound to the
    // application's Script.
    explicit Drawing(Script& s) : script(s), sets(*this), model(*this) {}
    Script& script;
    std::string name = "Desenho1.dwg";
    std::vector<FakeEntityPtr> entities;
    std::vector<std::shared_ptr<FakeSelectionSet>> selectionSets;
    std::vector<std::string> blocks;
    std::vector<FakeEntityPtr> picks;  // what the user picks on screen
    std::vector<double> insertScales;  // xs, ys, zs, rotation of the last insertion
    FakeSelectionSets sets;
    FakeModelSpace model;

    // Setup helpers create entities without touching the Script, so test preparation leaves the
    // log empty.
    FakeEntityPtr Add(const std::string& type, const std::string& layer) {
        auto e = std::make_shared<FakeEntity>(script, type, layer);
        entities.push_back(e);
        return e;
    }
    FakeEntityPtr AddPoint(const std::string& layer, double x, double y) {
        auto e = Add("POINT", layer);
        e->coords = {x, y, 0};
        return e;
    }
    FakeEntityPtr AddPolyline(const std::string& layer, std::vector<double> xy) {
        auto e = Add("LWPOLYLINE", layer);
        e->coords = std::move(xy);
        return e;
    }
    FakeEntityPtr AddLineEntity(const std::string& layer, Point3 a, Point3 b) {
        auto e = Add("LINE", layer);
        e->start = a;
        e->end = b;
        return e;
    }
    // Always on layer "0". The block name is what a group code 2 filter compares.
    FakeEntityPtr AddInsert(const std::string& block, double x, double y) {
        auto e = Add("INSERT", "0");
        e->block = block;
        e->insertion = {x, y, 0};
        return e;
    }
    // Neither logged nor checked for duplicate names. FakeSelectionSets::Add does both before
    // calling this.
    std::shared_ptr<FakeSelectionSet> AddUserSet(const std::string& setName) {
        auto s = std::make_shared<FakeSelectionSet>(*this, setName);
        selectionSets.push_back(s);
        return s;
    }
    std::vector<std::string> SetNames() const {
        std::vector<std::string> out;
        for (auto& s : selectionSets) out.push_back(s->name);
        return out;
    }
    // Exact, case-sensitive type match over live entities only.
    std::vector<FakeEntityPtr> Live(const std::string& type) const {
        std::vector<FakeEntityPtr> out;
        for (auto& e : entities)
            if (!e->deleted && e->type == type) out.push_back(e);
        return out;
    }

    std::string Name() override {
        script.Hit("Name");
        return name;
    }
    std::intptr_t Hwnd() override {
        script.Hit("Hwnd");
        return 4711;
    }
    // Fixed answers for four exact names. Any other name is logged, then throws CadError.
    VariableValue GetVariable(const std::string& variable) override {
        script.Hit("GetVariable", variable);
        if (variable == "VIEWSIZE") return {250};
        if (variable == "VIEWCTR") return {10, 20, 0};
        if (variable == "VSMAX") return {1000, 800, 0};
        if (variable == "VSMIN") return {-1000, -800, 0};
        throw CadError("variável desconhecida " + variable);
    }
    SelectionSets& Selections() override {
        script.Hit("SelectionSets");
        return sets;
    }
    ModelSpace& Model() override {
        script.Hit("ModelSpace");
        return model;
    }
    // The layers of its entities and those made empty; the blocks it defines.
    std::vector<std::string> emptyLayers;
    // Starts with emptyLayers, then appends the layers of live entities in first-seen order,
    // skipping names already present. A layer used only by deleted entities drops out.
    std::vector<std::string> LayerNames() override {
        script.Hit("LayerNames");
        std::vector<std::string> names = emptyLayers;
        for (auto& e : entities)
            if (!e->deleted && std::find(names.begin(), names.end(), e->layer) == names.end()) names.push_back(e->layer);
        return names;
    }
    std::vector<std::string> BlockNames() override {
        script.Hit("BlockNames");
        return blocks;
    }
};

inline void FakeSelectionSet::Clear() {
    drawing.script.Hit("Clear", name);
    items.clear();
}
// Only mode 5 is accepted, and the two points are ignored. Items are replaced, and every filter
// group must match. Codes 0, 8 and 2 compare ignoring case, 1001 needs an exact xdata key, and any
// other code matches nothing. An empty filter takes every live entity. Example:
// {{0,"lwpolyline"},{8,"PERFIL"}} takes live polylines on PERFIL.
inline void FakeSelectionSet::Select(int mode, const Point3&, const Point3&, const GroupList& filter) {
    drawing.script.Hit("Select", name);
    if (mode != 5) throw CadError("modo de seleção não suportado");
    items.clear();
    for (auto& e : drawing.entities) {
        if (e->deleted) continue;
        bool match = true;
        for (const Group& g : filter) {
            if (g.code == 0) match = match && SameText(e->type, g.value);
            else if (g.code == 8) match = match && SameText(e->layer, g.value);
            else if (g.code == 2) match = match && SameText(e->block, g.value);
            else if (g.code == 1001) match = match && e->xdata.count(g.value) > 0;
            else match = false;
        }
        if (match) items.push_back(e);
    }
}
// Appends the picks without clearing. With no picks the set keeps what it had, and a second call
// adds the same entities again.
inline void FakeSelectionSet::SelectOnScreen() {
    drawing.script.Hit("SelectOnScreen", name);
    for (auto& e : drawing.picks) items.push_back(e);
}
inline int FakeSelectionSet::Count() {
    drawing.script.Hit("Count", name);
    return static_cast<int>(items.size());
}
inline EntityPtr FakeSelectionSet::Item(int index) {
    drawing.script.Hit("Item", name);
    // Logged first; an index outside the items throws std::out_of_range.
    return items.at(index);
}
// Removes by identity from the drawing's list. A set not in that list is only logged.
inline void FakeSelectionSet::Delete() {
    drawing.script.Hit("Delete", name);
    auto& v = drawing.selectionSets;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->get() == this) {
            v.erase(it);
            return;
        }
}

inline int FakeSelectionSets::Count() {
    drawing.script.Hit("Sets.Count");
    return static_cast<int>(drawing.selectionSets.size());
}
inline SelectionSetPtr FakeSelectionSets::Item(int index) {
    // The index becomes the detail, as in "Sets.Item 0".
    drawing.script.Hit("Sets.Item", std::to_string(index));
    return drawing.selectionSets.at(index);
}
// Finds names ignoring case. A missing name throws after logging.
inline SelectionSetPtr FakeSelectionSets::Item(const std::string& name) {
    drawing.script.Hit("Sets.Item", name);
    for (auto& s : drawing.selectionSets)
        if (SameText(s->name, name)) return s;
    throw CadError("conjunto " + name + " não existe");
}
// Logged as "Add <name>", which is the key a failure script uses. A name already present, in any
// case, throws CadError.
inline SelectionSetPtr FakeSelectionSets::Add(const std::string& name) {
    drawing.script.Hit("Add", name);
    for (auto& s : drawing.selectionSets)
        if (SameText(s->name, name)) throw CadError("conjunto " + name + " já existe");
    return drawing.AddUserSet(name);
}

inline EntityPtr FakeModelSpace::AddLine(const Point3& start, const Point3& end) {
    drawing.script.Hit("AddLine");
    auto e = drawing.Add("LINE", "0");
    e->start = start;
    e->end = end;
    return e;
}
inline EntityPtr FakeModelSpace::AddLightWeightPolyline(const std::vector<double>& xy) {
    drawing.script.Hit("AddLightWeightPolyline");
    return drawing.AddPolyline("0", xy);
}
// The name must match a defined block ignoring case, or it throws before insertScales changes.
inline EntityPtr FakeModelSpace::InsertBlock(const Point3& at, const std::string& nameOrPath, double xs, double ys,
                                             double zs, double rotation) {
    drawing.script.Hit("InsertBlock", nameOrPath);
    bool known = false;
    for (auto& b : drawing.blocks) known = known || SameText(b, nameOrPath);
    if (!known) throw CadError("bloco " + nameOrPath + " não definido");
    drawing.insertScales = {xs, ys, zs, rotation};
    auto e = drawing.AddInsert(nameOrPath, at.x, at.y);
    // AddInsert sets z to 0, so the full point is stored here.
    e->insertion = at;
    return e;
}

// script is declared before drawing, so the Script that Drawing references is built first.
class FakeApplication : public Application {
public:
    Script script;
    std::string version = "16.2s (LMS Tech)";
    std::string fullName = "C:\\Arquivos de programas\\AutoCAD\\acad.exe";
    std::string caption = "AutoCAD 2006 - [Desenho1.dwg]";
    bool drawingOpen = true;
    Drawing drawing{script};

    std::string Version() override {
        script.Hit("Version");
        return version;
    }
    std::string FullName() override {
        script.Hit("FullName");
        return fullName;
    }
    std::string Caption() override {
        script.Hit("Caption");
        return caption;
    }
    Document& ActiveDocument() override {
        script.Hit("ActiveDocument");
        // Throws while drawingOpen is false. AddDocument sets it back to true.
        if (!drawingOpen) throw CadError("nenhum desenho aberto");
        return drawing;
    }
    void AddDocument() override {
        script.Hit("AddDocument");
        drawingOpen = true;
    }
    void Update() override { script.Hit("Update"); }
};

// Time moves only through SleepMs. Example: now 1000, then SleepMs(250), gives 1250 with 250
// recorded.
class FakeClock : public Clock {
public:
    long long now = 1000;
    std::vector<int> sleeps;
    long long NowMs() override { return now; }
    void SleepMs(int ms) override {
        sleeps.push_back(ms);
        now += ms;
    }
};

// Answers from a list, then repeats its last answer.
class ScriptedRandom : public RandomSource {
public:
    std::vector<int> answers{42};
    std::size_t next = 0;
    std::vector<int> bounds;
    // Records each bound but ignores it. The index is clamped to the last answer, so answers {3,
    // 7} give 3, 7, 7.
    int Below(int bound) override {
        bounds.push_back(bound);
        int a = answers[std::min(next, answers.size() - 1)];
        ++next;
        return a;
    }
};

// Windows by title; one of them in the foreground. BringToFront works unless refused.
class FakeWindows : public WindowSystem {
public:
    std::map<std::string, WindowHandle> byTitle;
    std::map<WindowHandle, bool> minimised;
    WindowHandle foreground = 1;
    bool refuseFront = false;
    std::vector<std::string> log;

    WindowHandle FindTopLevelWindow(const std::string& title) override {
        auto it = byTitle.find(title);
        // Exact title match; an unknown title gives 0.
        return it == byTitle.end() ? 0 : it->second;
    }
    // operator[] adds false for an unseen handle, so unknown windows count as not minimised.
    bool IsMinimised(WindowHandle w) override { return minimised[w]; }
    void Restore(WindowHandle w) override {
        log.push_back("restore " + std::to_string(w));
        minimised[w] = false;
    }
    bool IsForeground(WindowHandle w) override { return foreground == w; }
    // The attempt is logged even when refuseFront keeps the foreground unchanged.
    void BringToFront(WindowHandle w) override {
        log.push_back("front " + std::to_string(w));
        if (!refuseFront) foreground = w;
    }
};

// A bridge wired to one fake AutoCAD with an open drawing, a fake clock, a scripted
// random source and a fake window system in which the CAD window has handle 77.
// How a connection ended: done, or cancelled with the message for the user.
inline StepOutcome Connect(CadBridge& bridge) {
    return OutcomeOf([&] { bridge.ConnectCad(); });
}

// Members are built in declaration order, so the registry, windows, ui and clock exist before
// bridge takes references to them.
struct Rig {
    std::shared_ptr<FakeApplication> app = std::make_shared<FakeApplication>();
    ApplicationRegistry registry;
    FakeWindows windows;
    RecordingInteraction ui;
    FakeClock clock;
    ScriptedRandom random;
    CadBridge bridge{registry, windows, ui, clock};

    Rig() {
        registry.Register(kAutoCadIdentifier, app);
        bridge.SetRandomSource(random);
        // Maps the caption as it is now. Changing app->caption later leaves this entry under the
        // old title.
        windows.byTitle[app->caption] = 77;
    }
    Drawing& dwg() { return app->drawing; }
    Script& script() { return app->script; }
};

}  // namespace fakecad
