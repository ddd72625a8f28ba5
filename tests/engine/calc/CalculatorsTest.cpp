// The one table of buttons and calculations, and what reads it: the command line of
// the batch runner and the fields the session declares.
#include <gtest/gtest.h>

#include <set>

#include "engine/Errors.h"
#include "engine/cad/CadBridge.h"
#include "engine/cad/NoWindowSystem.h"
#include "engine/calc/Calculators.h"
#include "doubles/RecordingInteraction.h"
#include "engine/startup/CommandLine.h"
#include "engine/session/SessionExport.h"

using namespace engine;

// Each set insert fails on a duplicate name, and the lookups must return the address of the very
// row in the table, so the test compares addresses and not contents.
TEST(Calculators, EveryRowIsWholeAndEveryNameIsKnownOnce) {
    std::set<std::string> buttons, steps, reports;
    for (const ButtonAction& a : ButtonActions()) {
        EXPECT_TRUE(buttons.insert(a.button).second) << a.button;
        EXPECT_EQ(&ActionOfButton(a.button), &a);
        EXPECT_NE(std::string(a.caption), "") << a.button;
        // A step without work, or work that only the window could start, is a slip; the
        // one exception is the speed-bump configuration's file dialogs (the batch runner
        // loads a configuration with --clb).
        const std::string button = a.button;
        // Button20 and Button21 must run without a step name, so the batch runner cannot call
        // them; for every other row, step and run are both present or both absent.
        if (button == "Button20" || button == "Button21") {
            EXPECT_TRUE(a.run && !a.step) << a.button;
        } else {
            EXPECT_EQ(a.step != nullptr, a.run != nullptr) << a.button;
        }
        EXPECT_FALSE(a.report && a.run) << a.button << ": a print button computes nothing";
        if (a.step) {
            EXPECT_TRUE(steps.insert(a.step).second) << a.step;
            EXPECT_EQ(FindStep(a.step), &a);
        }
        if (a.report) {
            EXPECT_TRUE(reports.insert(a.report).second) << a.report;
            EXPECT_EQ(FindReportButton(a.report), &a);
        }
    }
    // An unknown button makes ActionOfButton throw std::logic_error, while the two Find lookups
    // return nullptr for an unknown or empty name.
    EXPECT_THROW(ActionOfButton("Button99"), std::logic_error);
    EXPECT_EQ(FindStep("voar"), nullptr);
    EXPECT_EQ(FindStep(""), nullptr);
    EXPECT_EQ(FindReportButton("xx"), nullptr);
    // "nota" is the step name the batch command-line test below passes with --run.
    EXPECT_EQ(ActionOfButton("Button10").step, std::string("nota"));
    // Because every report name inserted above was unique, equal sizes mean the table has as many
    // report buttons as there are report declarations.
    EXPECT_EQ(reports.size(), ReportDeclarations().size());
}

// The context joins the session, a RecordingInteraction that logs every UI call, and a CAD bridge
// over NoWindowSystem, so nothing is displayed.
TEST(Calculators, ARunMakesItsSequenceCheckFirst) {
    Session s;
    s.project.volgrid.SetRowCount(21);
    RecordingInteraction ui;
    cad::ApplicationRegistry registry;
    cad::NoWindowSystem windows;
    cad::CadBridge bridge(registry, windows, ui);
    CalcContext ctx{s, ui, bridge};
    // Button11 needs the service note: its check fails and nothing else happens; the
    // outcome carries the check's box (no owner), shown by whoever ran the step.
    const StepOutcome outcome = RunStep(ActionOfButton("Button11"), ctx);
    // The check's box comes back inside the outcome rather than being shown: the empty ui.calls
    // and the unchanged save state prove the step neither displayed nor changed anything.
    EXPECT_EQ(outcome.status, StepStatus::Cancelled);
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(outcome.message->caption, kSequenceCaption);
    EXPECT_EQ(outcome.message->text, kNeedServiceNote);
    EXPECT_FALSE(outcome.message->ownedByMainWindow);
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_FALSE(s.ChangedSinceSave());
}

// In desktop mode the unknown option and the extra argument leave error empty, and the first
// positional argument becomes the alignment file.
TEST(CommandLine, BothProgramsReadTheSameOptions) {
    CommandLine d = ParseCommandLine({"--suite", "/s", "proj.alg", "--desenho", "d.dxf", "--xyz", "extra"},
                                     Program::Desktop);
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(d.suiteDir, "/s");
    EXPECT_EQ(d.drawingFile, "d.dxf");
    EXPECT_EQ(d.alignmentFile, "proj.alg") << "the suite passes only the alignment file; the rest is not ours";
    EXPECT_TRUE(d.steps.empty());

    // In batch mode, empty items in the --run list are dropped, so "nota,,nota" gives two steps.
    // --campo splits only at the first '=', so "Edit4=A=B" gives name Edit4 and value A=B.
    CommandLine b = ParseCommandLine({"p.alg", "--run", "nota,,nota", "--campo", "lped=25", "--campo", "Edit4=A=B"},
                                     Program::Batch);
    EXPECT_EQ(b.error, "");
    EXPECT_EQ(b.steps, (std::vector<std::string>{"nota", "nota"}));
    ASSERT_EQ(b.fields.size(), 2u);
    EXPECT_EQ(b.fields[1], (std::pair<std::string, std::string>{"Edit4", "A=B"}));

    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"p.alg", "--xyz"}, "Opção desconhecida: --xyz."},
        {{"p.alg", "q.alg"}, "Argumento a mais: q.alg."},
        {{"p.alg", "--run", "nota,voar"}, "Cálculo desconhecido em --run: voar."},
        {{"p.alg", "--campo", "=3"}, "NOME=VALOR"},
        {{"p.alg", "--campo", "lped"}, "NOME=VALOR"},
        {{"p.alg", "--grids"}, "A opção --grids precisa de um valor."},
        {{"p.alg", "--suite", ""}, "--suite precisa do nome de uma pasta"},
    };
    // Each error is matched by substring, so a case fails only if its fragment is absent from the
    // parser's message.
    for (const Case& c : cases) {
        CommandLine r = ParseCommandLine(c.args, Program::Batch);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.error << " / " << r.error;
    }
}

// Each table row that has a step must appear in the help as "step (caption)"; rows without a step,
// such as Button20 and Button21, are not required to appear.
TEST(CommandLine, TheHelpListsEveryStepOfTheTable) {
    const std::string help = BatchUsage();
    for (const ButtonAction& a : ButtonActions()) {
        if (!a.step) continue;
        EXPECT_NE(help.find(std::string(a.step) + " (" + a.caption + ")"), std::string::npos) << a.step;
    }
    for (const char* option :
         {"--suite", "--desenho", "--run", "--campo", "--clb", "--grids", "--salvar-desenho", "--perfil"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// Check fields carry only a check pointer and every other kind only a text pointer, while field
// names, declaration ids and labels are each unique across the whole list.
TEST(SessionFields, EachFieldIsListedOnceUnderItsTab) {
    Session s;
    std::set<std::string> names, ids, labels;
    for (const FieldRef& f : s.Fields()) {
        EXPECT_TRUE(names.insert(f.name).second) << f.name;
        EXPECT_EQ(f.kind == FieldKind::Check, f.check != nullptr) << f.name;
        EXPECT_EQ(f.kind != FieldKind::Check, f.text != nullptr) << f.name;
        // A message that names a label names one field; the declaration is the field's.
        EXPECT_EQ(std::string(f.declaration->Name()), f.name);
        EXPECT_TRUE(ids.insert(f.declaration->who.id).second) << f.declaration->who.id;
        EXPECT_TRUE(labels.insert(f.declaration->Label()).second) << f.declaration->Label();
        // Every default is a value its own field takes, and what the session starts with.
        if (f.kind != FieldKind::Label) {
            // Label fields are skipped because setting one from text is rejected, as the bad
            // "Label40" case in the next test shows.
            EXPECT_EQ(AcceptedFieldText(*f.declaration, f.declaration->initial), f.declaration->initial) << f.name;
        }
        // FieldText reads the member itself, so equality with the declared initial value shows
        // that a fresh session holds every default.
        EXPECT_EQ(FieldText(f), f.declaration->initial) << f.name;
    }
    // The list points at the members themselves, in the order they are declared.
    EXPECT_EQ(s.FindField("edit2")->text, &s.crown.edit2);
    EXPECT_EQ(s.FindField("cb2")->check, &s.clearing.cb2.value);
    EXPECT_EQ(std::string(s.FindField("Label40")->tab), "tsresum");
    EXPECT_EQ(s.crown.Fields().front().name, std::string("edit1"));
    // sgnt is a grid of the nota tab, not a field, so FindField returns null for it.
    EXPECT_FALSE(s.FindField("sgnt"));
    EXPECT_EQ(*s.FindField("edi")->text, "3.0") << "declared defaults stand";
}

TEST(SessionFields, SetFromText) {
    Session s;
    // A check field accepts "true" and "0", and FieldText then renders a true check as "TRUE".
    SetFieldText(s, "lped", "25");
    SetFieldText(s, "Edit4", "ARVORES");
    SetFieldText(s, "cb2", "true");
    SetFieldText(s, "CheckBox1", "0");
    EXPECT_EQ(s.clearing.lped, "25");
    EXPECT_EQ(s.clearing.Edit4, "ARVORES");
    EXPECT_TRUE(s.clearing.cb2);
    EXPECT_FALSE(s.bumps.CheckBox1);
    EXPECT_EQ(FieldText(*s.FindField("cb2")), "TRUE");

    struct Case {
        const char* name;
        const char* value;
        const char* message;
    };
    // The cases are an unknown name, a label field, an unreadable check value, a value not above
    // its minimum, a non-integer in an integer field, and a non-number. Each message starts with
    // the field's label and quotes the rejected text.
    const Case bad[] = {
        {"lpedd", "3", "Campo desconhecido: lpedd."},
        {"Label40", "3", "rótulo"},
        {"cb1", "talvez", "Desenhar Área de Pesquisa do Destocamento: \"talvez\" não vale"},
        {"AlignEdit1", "-1", "Desnível Padrão: o valor \"-1\" deve ser maior que 0"},
        {"edit6", "3.5", "Total de árvores a destocar: \"3.5\" não é um número inteiro"},
        {"edit11", "um", "Extensão: \"um\" não é um número"},
    };
    for (const Case& c : bad) {
        try {
            SetFieldText(s, c.name, c.value);
            ADD_FAILURE() << c.name;
        } catch (const EngineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A rejected value leaves the field as it was, so cb1 keeps its false default.
    EXPECT_FALSE(s.clearing.cb1);
}
