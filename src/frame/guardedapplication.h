#pragma once
// The program's QApplication: the last net under every event handler. An
// error that a handler lets escape is reported as every other error is
// (description & " [" & tag & "]", the tag naming the object the event was
// for) and goes no further, so it never unwinds through Qt's event loop.
// The handlers still guard themselves; this only catches what they missed.

#include <QApplication>
#include <exception>

namespace vx {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The tag of an error escaping from an event for the object: the name of
    // the object or of its nearest named parent, else its class name.
    static QString tagOf(const QObject* receiver);

private:
    void report(const std::exception* e, const QObject* receiver);

    int m_reporting = 0; // an error box is up; errors meanwhile are only logged
};

} // namespace vx
