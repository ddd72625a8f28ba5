#include "reports/ReportRegistry.h"

#include "engine/session/Sequence.h"
#include "reports/BudgetReports.h"

namespace reports {

const std::vector<ReportInfo>& AllReports() {
    static const std::vector<ReportInfo> kReports = {
        {"rv", "RELATÓRIO DE VOLUMES (SUAVIZAÇÃO DE GREIDE)", "Button12", "volumes.pdf", &RenderVolumeReport},
        {"nt", "NOTAS DE SERVIÇO", "Button11", "nota-de-servico.pdf", &RenderServiceNoteReport},
        {"ab", "ABAULAMENTO DO LEITO E REVESTIMENTO PRIMÁRIO", "Button6", "abaulamento.pdf", &RenderCrownReport},
        {"lp", "DESMATAMENTO, LIMPEZA E DESTOCAMENTO", "Button3", "limpeza.pdf", &RenderClearingReport},
        {"lb", "LOMBADAS, CAIXAS DE RETENÇÃO E BIGODES/SANGRADOUROS", "Button7", "lombadas.pdf",
         &RenderSpeedBumpReport},
        {"dr", "DRENAGEM", "Button9", "drenagem.pdf", &RenderDrainageReport},
        {"orc", "ORÇAMENTO", "Button16", "orcamento.pdf", &RenderBudgetReport},
        {"qtt", "QUANTITATIVOS", "Button17", "quantitativos.pdf", &RenderQuantitiesReport},
    };
    return kReports;
}

const ReportInfo* FindReport(std::string_view id) {
    for (const ReportInfo& r : AllReports())
        if (id == r.id) return &r;
    return nullptr;
}

const ReportInfo* ReportOfButton(std::string_view button) {
    for (const ReportInfo& r : AllReports())
        if (button == r.button) return &r;
    return nullptr;
}

std::optional<std::string> ReportBlocked(const engine::Session& session, const ReportInfo& report) {
    return engine::SequenceFailure(session, engine::StepOfButton(report.button));
}

}  // namespace reports
