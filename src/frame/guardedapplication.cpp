#include "frame/guardedapplication.h"

#include "platform/msgbox.h"

#include <QScopedValueRollback>
#include <exception>

namespace vx {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

QString GuardedApplication::tagOf(const QObject* receiver) {
    for (const QObject* o = receiver; o; o = o->parent())
        if (!o->objectName().isEmpty()) return o->objectName();
    return receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QString();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        report(&e, receiver);
    } catch (...) {
        report(nullptr, receiver);
    }
    return false;
}

void GuardedApplication::report(const std::exception* e, const QObject* receiver) {
    const QString tag = tagOf(receiver);
    const QString what = e ? QString::fromLocal8Bit(e->what()) : QStringLiteral("Unexpected error");
    // An error raised while the box of another is up (a repaint behind it
    // failing again, say) would stack boxes without end: it is only logged.
    if (m_reporting > 0) {
        qWarning("%s [%s]", qPrintable(what), qPrintable(tag));
        return;
    }
    const QScopedValueRollback reporting(m_reporting, m_reporting + 1);
    try {
        if (e)
            ReportError(*e, tag);
        else
            ReportError(what, tag);
    } catch (...) {
        qWarning("%s [%s]", qPrintable(what), qPrintable(tag));
    }
}

} // namespace vx
