#include "reports/PdfExport.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <QApplication>

#include "engine/Errors.h"
#include "engine/text/TemporaryFiles.h"
#include "reports/PagePainter.h"
#include "reports/ReportRegistry.h"

namespace reports {

int WriteReportPdfs(const engine::Session& session, const std::string& dir, std::ostream& err, Paper paper,
                    NumberStyle numbers) {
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
            ReportContext ctx{session, QDate::currentDate(), paper, numbers};
            WritePdf(r.render(ctx, {}), path);
        } catch (const std::exception& e) {  // out of memory too, in Portuguese
            err << "ERRO: " << engine::DescribeException(e) << "\n";
            ++failures;
        }
    }
    return failures;
}

int WriteReportPdfsWithoutDisplay(const engine::Session& session, const std::string& dir, std::ostream& err,
                                  Paper paper, NumberStyle numbers) {
    if (QCoreApplication::instance()) return WriteReportPdfs(session, dir, err, paper, numbers);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a session (a server, cron, ssh) there is no XDG_RUNTIME_DIR, and Qt would
    // warn about it in English on every run: it gets a private folder of its own for
    // the run, removed afterwards, or by the signal that ends the run meanwhile.
    std::optional<engine::PrivateFolder> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime.emplace("quantitativos-lote");
        if (!runtime->Path().empty()) qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime->Path()));
    }
    int failures;
    {
        static char name[] = "quantitativos-lote";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        QApplication app(argc, argv);
        failures = WriteReportPdfs(session, dir, err, paper, numbers);
    }
    if (runtime && !runtime->Path().empty()) qunsetenv("XDG_RUNTIME_DIR");
    return failures;
}

}  // namespace reports
