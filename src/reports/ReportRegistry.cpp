#include "reports/ReportRegistry.h"

#include "engine/calc/Calculators.h"
#include "reports/BudgetReports.h"

namespace reports {

const std::vector<ReportInfo>& AllReports() {
    static const std::vector<ReportInfo> kReports = {
        {"rv", "RELATÓRIO DE VOLUMES (SUAVIZAÇÃO DE GREIDE)", "volumes.pdf", &RenderVolumeReport},
        {"dist", "QUADRO DE DISTRIBUIÇÃO DE TERRAPLENAGEM", "distribuicao.pdf", &RenderDistributionReport},
        {"nt", "NOTAS DE SERVIÇO", "nota-de-servico.pdf", &RenderServiceNoteReport},
        {"ab", "ABAULAMENTO DO LEITO E REVESTIMENTO PRIMÁRIO", "abaulamento.pdf", &RenderCrownReport},
        {"lp", "DESMATAMENTO, LIMPEZA E DESTOCAMENTO", "limpeza.pdf", &RenderClearingReport},
        {"lb", "LOMBADAS, CAIXAS DE RETENÇÃO E BIGODES/SANGRADOUROS", "lombadas.pdf",
         &RenderSpeedBumpReport},
        {"dr", "DRENAGEM", "drenagem.pdf", &RenderDrainageReport},
        {"orc", "ORÇAMENTO", "orcamento.pdf", &RenderBudgetReport},
        {"qtt", "QUANTITATIVOS", "quantitativos.pdf", &RenderQuantitiesReport},
    };
    return kReports;
}

const ReportInfo* FindReport(std::string_view id) {
    for (const ReportInfo& r : AllReports())
        if (id == r.id) return &r;
    return nullptr;
}

std::optional<std::string> ReportBlocked(const engine::Session& session, const ReportInfo& report) {
    const engine::ButtonAction* button = engine::FindReportButton(report.id);
    return engine::SequenceFailure(session, button ? button->check : engine::SequenceStep::None);
}

}  // namespace reports
