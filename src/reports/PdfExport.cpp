/*
 * Writes every registered report as a PDF into one folder, for use without the desktop window.
 * WriteReportPdfs creates the folder and skips any report for which ReportBlocked gives a reason.
 * It renders the rest, each with a fresh context dated today, and counts thrown exceptions as
 * failures. WriteReportPdfsWithoutDisplay first creates a QApplication on the offscreen platform
 * when none exists, then runs the same loop.
 */
#include "reports/PdfExport.h"

#include <filesystem>
#include <optional>

#include <QApplication>

#include "engine/Errors.h"
#include "engine/text/NumberText.h"
#include "engine/text/RuntimeFolder.h"
#include "reports/PagePainter.h"
#include "reports/QtMessages.h"
#include "reports/ReportRegistry.h"

namespace reports {

int WriteReportPdfs(const engine::Session& session, const std::string& dir, std::ostream& err, Paper paper,
                    NumberStyle numbers) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        err << "ERRO: não foi possível criar a pasta " << dir << ": " << engine::DescribeErrno(ec.value()) << ".\n";
        // When the folder cannot be made, every report counts as a failure.
        return static_cast<int>(AllReports().size());
    }
    int failures = 0;
    for (const ReportInfo& r : AllReports()) {
        // A blocked report gets one line on the error stream but is not counted as a failure.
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
    // The runtime folder is declared before the application, so it outlives it.
    const engine::PrivateRuntimeFolder runtime;
    // PDFs need no screen: the display-less platform, whatever QT_QPA_PLATFORM names
    // (xcb without a display would end the program). The command line wins over it.
    static char name[] = "quantitativos-lote";
    // QApplication keeps using argc and argv after construction and needs writable strings, hence
    // the static char arrays.
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, platformOption, platform, nullptr};
    // The count is 3, which leaves out the closing null pointer.
    int argc = 3;
    // This is set before the application is constructed, so that messages raised during start-up
    // are caught.
    KeepQtMessagesFromUser("os relatórios em PDF não puderam ser gravados: a biblioteca gráfica (Qt) não pôde ser "
                           "iniciada.");
    QApplication app(argc, argv);
    // QApplication's construction can set the C locale from the environment, so the decimal point
    // is restored after it.
    engine::UsePointForNumbersInCLibrary();
    return WriteReportPdfs(session, dir, err, paper, numbers);
}

}  // namespace reports
