/*
 * Moves the eight-line speed-bump configuration between a file and the tab's fields. Parsing turns
 * bytes into values, the text builder turns the tab back into bytes, and the apply step copies
 * values into the tab. Load and Save join these to reading the whole file and writing it
 * atomically. The two Run commands first ask for a path, and a cancelled dialog leaves both the
 * tab and the disk untouched.
 */
#include "engine/calc/SpeedBumpConfig.h"

#include "engine/session/ProgramInputs.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/Encoding.h"
#include "engine/text/Lines.h"

namespace engine {
namespace {

FileQuestion ConfigQuestion(const char* caption) {
    FileQuestion q;
    q.caption = caption;
    q.filter = "Arquivos de Configuração de Lombadas (*.clb)|*.clb";
    q.defaultExtension = "clb";
    return q;
}

}  // namespace

SpeedBumpConfig ParseSpeedBumpConfig(std::string_view bytes) {
    std::string lines[8];
    LineCursor cursor(bytes);
    std::string_view raw;
    // Lines past the end of the file stay empty, so a short file gives empty values and cleared
    // boxes rather than failing.
    for (std::string& line : lines) {
        if (!cursor.Next(raw)) break;
        line = Cp1252ToUtf8(raw);
    }
    SpeedBumpConfig c;
    for (int i = 0; i < 5; ++i) c.values[i] = lines[i];
    // Only the first character counts: "1" and "10" tick the box, while "", "0" and "true" clear
    // it.
    for (int i = 0; i < 3; ++i) c.checks[i] = !lines[5 + i].empty() && lines[5 + i][0] == '1';
    return c;
}

std::string SpeedBumpConfigText(const SpeedBumpTab& t) {
    const std::string* values[5] = {&t.AlignEdit1, &t.AlignEdit2, &t.AlignEdit3, &t.AlignEdit4, &t.AlignEdit5};
    const bool checks[3] = {t.CheckBox1, t.CheckBox2, t.CheckBox3};
    std::string out;
    // Each line is converted to Windows-1252 and ends in CR LF, matching what the parser converts
    // back.
    for (const std::string* v : values) out += Utf8ToCp1252(*v) + "\r\n";
    for (bool b : checks) out += b ? "1\r\n" : "0\r\n";
    return out;
}

void ApplySpeedBumpConfig(SpeedBumpTab& t, const SpeedBumpConfig& c) {
    t.AlignEdit1 = c.values[0];
    t.AlignEdit2 = c.values[1];
    t.AlignEdit3 = c.values[2];
    t.AlignEdit4 = c.values[3];
    t.AlignEdit5 = c.values[4];
    t.CheckBox1 = c.checks[0];
    t.CheckBox2 = c.checks[1];
    t.CheckBox3 = c.checks[2];
}

void LoadSpeedBumpConfig(Session& session, const std::string& path) {
    ApplySpeedBumpConfig(session.bumps, ParseSpeedBumpConfig(ReadWholeFile(path)));
}

void SaveSpeedBumpConfig(const Session& session, const std::string& path) {
    WriteFileAtomically(path, SpeedBumpConfigText(session.bumps));
}

void RunOpenSpeedBumpConfig(CalcContext& ctx) {
    if (auto path = ctx.ui.ChooseOpenFile(ConfigQuestion("Abrir Configuração de Lombadas")))
        LoadSpeedBumpConfig(ctx.session, *path);
}

void RunSaveSpeedBumpConfig(CalcContext& ctx) {
    FileQuestion q = ConfigQuestion("Salvar Configuração de Lombadas");
    q.confirmOverwrite = true;
    if (auto path = ChooseOutputFile(ctx.ui, q, ctx.session)) SaveSpeedBumpConfig(ctx.session, *path);
}

}  // namespace engine
