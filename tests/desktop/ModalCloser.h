#pragma once
// Modal windows block the test that opens them; this watches for the next one, lets
// the test look at it, and closes it.
#include <functional>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

namespace desktoptest {

// Calls inspect(widget) on the next modal window that appears, then closes it.
inline void CloseNextModal(std::function<void(QWidget*)> inspect = {}) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, inspect] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        timer->stop();
        timer->deleteLater();
        if (inspect) inspect(w);
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    });
    timer->start();
}

}  // namespace desktoptest
