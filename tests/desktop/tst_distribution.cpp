// The distribution tab on the bundled sample: the button computes the plan into the
// grid, the totals and the diagram; the cursor names the station under it; the volume
// tab shows the longitudinal profile. With QUANT_SCREENSHOT_DIR set, both tabs are
// saved there as PNG images.
#include <QChart>
#include <QLegendMarker>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QValueAxis>
#include <QWheelEvent>
#include <QtTest>

#include "Screenshot.h"
#include "desktop/MainWindow.h"
#include "desktop/tabs/DistributionTabPage.h"
#include "desktop/tabs/VolumeTabPage.h"
#include "desktop/widgets/GridView.h"
#include "desktop/widgets/MassHaulChart.h"
#include "desktop/widgets/ProfileChart.h"
#include "desktop/widgets/ZoomPanChartView.h"
#include "SampleProject.h"
#include "doubles/RecordingInteraction.h"

using engine::RecordingInteraction;
using engine::Session;

namespace {

}  // namespace

class DistributionTabTest : public QObject {
    Q_OBJECT
private slots:
    void sampleIsDistributedDrawnAndExplored();
};

void DistributionTabTest::sampleIsDistributedDrawnAndExplored() {
    Session s;
    RecordingInteraction ui;
    QVERIFY(LoadSampleAtStartup(s, ui));
    desktop::MainWindow form(s, ui);
    form.resize(1366, 740);
    form.show();
    form.ReadSession();

    // The profile of the volume tab: ground and grade, and the structure shaded.
    form.PageControl1()->setCurrentWidget(form.tsvol());
    QChart* profile = form.tsvol()->profile()->view()->chart();
    QStringList names;
    for (auto* series : profile->series()) names << series->name();
    QVERIFY(names.contains("Terreno"));
    QVERIFY(names.contains("Greide"));
    QVERIFY(names.contains("Obra de Arte"));
    Screenshot(&form, "perfil-volume");
    // On a 1024 x 700 screen the profile keeps a plot the eye can follow.
    form.resize(1024, 700);
    QCoreApplication::processEvents();
    QVERIFY2(profile->plotArea().height() >= 100, qPrintable(QString::number(profile->plotArea().height())));
    Screenshot(&form, "perfil-volume-1024x700");
    form.resize(1366, 740);

    form.PageControl1()->setCurrentWidget(form.tsdist());
    form.findChild<QPushButton*>("Button22")->click();
    for (const auto& c : ui.calls) QVERIFY2(c.kind != "error", c.text.c_str());
    QVERIFY(s.distribution.result.computed);
    QCOMPARE(form.tsdist()->sgdist()->model()->rowCount(), s.distribution.sgdist.RowCount() - 1);
    QCOMPARE(form.tsdist()->findChild<QLineEdit*>("edist6")->text(), QString::fromStdString(s.distribution.edist6));
    desktop::MassHaulChart* diagram = form.tsdist()->diagram();
    QVERIFY(diagram->HaulSeriesCount() > 0);
    // The sample hauls soil and soft rock (its rock is dearer to haul than to waste): the
    // legend shows each one's line.
    QStringList categories;
    for (QLegendMarker* m : diagram->view()->chart()->legend()->markers())
        if (m->label().endsWith(" cat.")) {
            QCOMPARE(m->shape(), QLegend::MarkerShapeFromSeries);
            categories << m->label();
        }
    QCOMPARE(categories, QStringList({QString::fromUtf8("1ª cat."), QString::fromUtf8("2ª cat.")}));

    // The cursor over the middle of the plot names a station and its ordinate.
    desktop::ZoomPanChartView* view = diagram->view();
    const QPointF middle = view->mapFromScene(view->chart()->mapToScene(view->chart()->plotArea().center()));
    QTest::mouseMove(view->viewport(), middle.toPoint());
    QCoreApplication::processEvents();
    QVERIFY2(diagram->cursorLabel()->text().startsWith("Estaca "), qPrintable(diagram->cursorLabel()->text()));
    // The wheel zooms in about the cursor; a double click shows the whole diagram again.
    auto* axis = view->chart()->axes(Qt::Horizontal).first();
    const double before = qobject_cast<QValueAxis*>(axis)->max() - qobject_cast<QValueAxis*>(axis)->min();
    QWheelEvent wheel(middle, view->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &wheel);
    const double zoomed = qobject_cast<QValueAxis*>(axis)->max() - qobject_cast<QValueAxis*>(axis)->min();
    QVERIFY(zoomed < before * 0.9);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, middle.toPoint());
    const double reset = qobject_cast<QValueAxis*>(axis)->max() - qobject_cast<QValueAxis*>(axis)->min();
    QVERIFY(qAbs(reset - before) < before * 1e-6);
    Screenshot(&form, "distribuicao");
}

QTEST_MAIN(DistributionTabTest)
#include "tst_distribution.moc"
