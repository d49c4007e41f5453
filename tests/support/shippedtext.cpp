#include "support/shippedtext.h"

#include "platform/sqldb.h"
#include "support/testpaths.h"

namespace vx::test {

QString shippedEnglish(const QString& key) {
    SqlDb db;
    if (!db.open(builtFile(QStringLiteral("VRXlang.db")), SqlDb::Mode::ReadOnly)) return {};
    auto st =
        db.prepare(QStringLiteral("SELECT English FROM Strings WHERE Tag = ?1 COLLATE NOCASE"));
    st.bind(1, key);
    return st.step() ? st.text(0) : QString();
}

} // namespace vx::test
