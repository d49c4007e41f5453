#include "support/testpaths.h"

namespace vx::test {

QString builtFolder() {
    return QStringLiteral(VARIDEX_BIN_DIR);
}

QString builtFile(const QString& name) {
    return builtFolder() + u'/' + name;
}

QString buildTreeFile(const QString& relative) {
    return QStringLiteral(VARIDEX_BUILD_DIR) + u'/' + relative;
}

QString sourceTreeFile(const QString& relative) {
    return QStringLiteral(VARIDEX_SOURCE_DIR) + u'/' + relative;
}

} // namespace vx::test
