#pragma once
// The one routine that draws a report page, and the three places it goes to: the
// printer (the preview's printer included) and PDF files.
#include <functional>
#include <string>

#include <QByteArray>
#include <QFont>
#include <QPageLayout>

#include "reports/Band.h"

class QPainter;
class QPrinter;

namespace reports {

// The font of a style, sized for a painter that draws in points on a device of
// `dpi` dots per inch.
QFont MakeFont(const FontStyle& style, double dpi = 72.0);

// Draws one page on a sheet of the given paper. The painter's origin is the sheet's
// top left corner in device units; the margins are the page's own.
void PaintPage(QPainter& painter, const Page& page, Paper paper = Paper::Letter, bool landscape = false);

// The page layout of a sheet of the report's paper, portrait unless turned, without margins.
QPageLayout SheetLayout(Paper paper, bool landscape = false);

// Prints every page (or the range the printer asks for) on a printer set up with
// SheetLayout of the document's paper and its origin at the sheet's corner.
// progress hears each page.
void PrintDocument(QPrinter& printer, const ReportDocument& doc, const std::function<void(int page)>& progress = {});

// The whole report as a PDF file's bytes, fonts embedded.
QByteArray RenderPdf(const ReportDocument& doc);

// Writes the PDF through a temporary file renamed over the target, so a failed
// write never leaves half a file; raises engine::FileError naming the path.
void WritePdf(const ReportDocument& doc, const std::string& path);

}  // namespace reports
