#pragma once
// With QUANT_SCREENSHOT_DIR set, a widget is saved there as NAME.png, once the events
// waiting have been handled; without it nothing is written.
#include <QCoreApplication>
#include <QWidget>

inline void Screenshot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("QUANT_SCREENSHOT_DIR");
    QCoreApplication::processEvents();
    if (!dir.isEmpty()) w->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}
