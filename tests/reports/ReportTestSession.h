#pragma once
// A session with header texts and hand-filled grids, and a way to read a report's
// pages back as plain texts.
#include <string>
#include <vector>

#include <QStringList>

#include "engine/session/Session.h"
#include "reports/ReportRegistry.h"

namespace reporttest {

inline void FillHeader(engine::Session& s) {
    s.project.companyText = "Prefeitura de Teste";
    s.project.AlignmentFileName = "/projetos/Estrada-Teste.alg";
    s.budget.Edit8 = "Pedra Azul";
    s.budget.Edit9 = "Ribeirão Claro";
    s.budget.Edit10 = "Km 0 ao Km 2";
    s.budget.edit11 = "2.000";
}

// Rows 1.. of a grid from the given cells (column 0 first); the title row stays.
inline void SetRows(engine::Grid& g, const std::vector<std::vector<std::string>>& rows) {
    g.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) g.SetCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
}

// Numbers with the point unless asked: the texts the program printed before the
// Brazilian style existed, and still prints with it set to "ponto".
inline reports::ReportDocument Render(const engine::Session& s, const char* id,
                                     reports::Paper paper = reports::Paper::Letter,
                                     reports::NumberStyle numbers = reports::NumberStyle::Point) {
    reports::ReportContext ctx{s, QDate(2024, 3, 15), paper, numbers};
    return reports::FindReport(id)->render(ctx, {});
}

// Every band of every page as "page kind: name=text | ...", for comparing runs.
inline QStringList Flatten(const reports::ReportDocument& doc) {
    QStringList out;
    for (const auto& p : doc.pages)
        for (const auto& b : p.bands) {
            QString line = QString::number(p.number) + " " + QString::number(int(b.kind)) + " @" +
                           QString::number(b.top, 'f', 2) + ":";
            for (const auto& t : b.texts) line += " " + QString::fromStdString(t.name) + "=" + t.text;
            for (const auto& f : b.fills) line += " fill " + f.color.name();
            out << line;
        }
    return out;
}

}  // namespace reporttest
