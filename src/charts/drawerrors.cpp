/*
 * Collects the messages of a drawing as "text [tag]" without repeats; an exception gives its
 * VxError description if it has one, otherwise its what() read as UTF-8.
 */
#include "charts/drawerrors.h"

#include "platform/vxerror.h"

namespace vx {

void DrawErrors::add(const QString& description, const QString& tag) {
    const QString message = description + QStringLiteral(" [") + tag + u']';
    if (!m_messages.contains(message)) m_messages << message;
}

void DrawErrors::add(const std::exception& e, const QString& tag) {
    if (const auto* vx = dynamic_cast<const VxError*>(&e))
        add(vx->description(), tag);
    else
        add(QString::fromUtf8(e.what()), tag);
}

} // namespace vx
