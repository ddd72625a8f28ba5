#include "reports/PdfExport.h"

#include <filesystem>

#include <QApplication>

#include "engine/Errors.h"
#include "reports/PagePainter.h"
#include "reports/ReportRegistry.h"

namespace reports {

int WriteReportPdfs(const engine::Session& session, const std::string& dir, std::ostream& err, Paper paper) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        err << "ERRO: não foi possível criar a pasta " << dir << ": " << engine::DescribeErrno(ec.value()) << ".\n";
        return static_cast<int>(AllReports().size());
    }
    int failures = 0;
    for (const ReportInfo& r : AllReports()) {
        if (std::optional<std::string> why = ReportBlocked(session, r)) {
            err << "Relatório " << r.pdfFile << " não gravado: " << *why << "\n";
            continue;
        }
        const std::string path = (std::filesystem::path(dir) / r.pdfFile).string();
        try {
            ReportContext ctx{session, QDate::currentDate(), paper};
            WritePdf(r.render(ctx, {}), path);
        } catch (const std::exception& e) {  // out of memory too, in Portuguese
            err << "ERRO: " << engine::DescribeException(e) << "\n";
            ++failures;
        }
    }
    return failures;
}

int WriteReportPdfsWithoutDisplay(const engine::Session& session, const std::string& dir, std::ostream& err,
                                  Paper paper) {
    if (QCoreApplication::instance()) return WriteReportPdfs(session, dir, err, paper);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static char name[] = "quantitativos-lote";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    QApplication app(argc, argv);
    return WriteReportPdfs(session, dir, err, paper);
}

}  // namespace reports
