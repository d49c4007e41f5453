#pragma once
// DrawErrors: the faults of one drawing of a chart page, kept to be reported
// once after the drawing, never from inside it (a message box shown while a
// page is painted would come back with every repaint).

#include <QString>
#include <QStringList>
#include <exception>

namespace vx {

class DrawErrors {
public:
    // Keeps "description [tag]"; the same text twice is kept once.
    void add(const QString& description, const QString& tag);
    void add(const std::exception& e, const QString& tag);

    bool empty() const { return m_messages.isEmpty(); }
    const QStringList& messages() const { return m_messages; }
    // Every message, one per line.
    QString text() const { return m_messages.join(u'\n'); }
    void clear() { m_messages.clear(); }

private:
    QStringList m_messages;
};

} // namespace vx
