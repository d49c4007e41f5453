#include "frame/reportfiles.h"

#include "frame/appstate.h"
#include "platform/filenames.h"
#include "platform/ui.h"

#include <QDate>
#include <QLocale>
#include <limits>

#ifndef VARIDEX_VERSION_MAJOR
#define VARIDEX_VERSION_MAJOR 0
#endif
#ifndef VARIDEX_VERSION_MINOR
#define VARIDEX_VERSION_MINOR 0
#endif
#ifndef VARIDEX_VERSION_PATCH
#define VARIDEX_VERSION_PATCH 0
#endif

namespace vx {

QString NextReportFile() {
    int16_t& number = settings().ReportNumber;
    const QString file = settings().ReportFile;
    if (number < 1) return file;
    const QString ext = GetFExt(file);
    QString name = GetFName(file);
    if (name.isEmpty()) name = file; // a bare name without a folder
    if (!ext.isEmpty()) name.chop(ext.size() + 1);
    name += QString::number(number + 1000).right(3);
    if (!ext.isEmpty()) name += u'.' + ext;
    // The number runs on past 999 (the digits show 000, 001, ...); it starts
    // again at 1 rather than overflow.
    number = number < std::numeric_limits<int16_t>::max() ? int16_t(number + 1) : int16_t(1);
    return JoinPath(GetFPath(file), name);
}

QString ProductVersionNumber() {
    return QStringLiteral("%1.%2.%3")
        .arg(VARIDEX_VERSION_MAJOR)
        .arg(VARIDEX_VERSION_MINOR)
        .arg(VARIDEX_VERSION_PATCH);
}

QString ProductVersionText() {
    return QString::fromLatin1(ProductTitle) + QStringLiteral(" Version ") + ProductVersionNumber();
}

namespace {

// The value of a macro letter, or false when the letter is no macro. A value
// that cannot be read (no current study) is empty.
bool macroValue(QChar letter, QString* value) {
    const AppState& a = app();
    switch (letter.toUpper().unicode()) {
    case 'C':
        *value = a.settings.CompanyName;
        break;
    case 'D':
        *value = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
        break;
    case 'F':
        *value = GetFName(app().ThisProblem()->sPathFileName);
        break;
    case 'G':
        *value = a.CurStudy ? a.CurStudy->sDesignName : QString();
        break;
    case 'N':
        *value = app().ThisProblem()->sPathFileName;
        break;
    case 'P':
        *value = app().ThisProblem()->sName;
        break;
    case 'S':
        *value = a.CurStudy ? a.CurStudy->sName : QString();
        break;
    case 'V':
        *value = ProductVersionText();
        break;
    default:
        return false;
    }
    return true;
}

} // namespace

void ExpandHeader(QString& text) {
    const qsizetype n = text.size();
    if (n < 2) return;
    QString out;
    qsizetype i = 0; // 0-based; the scan stops before the last character
    while (i < n - 1) {
        const QChar c = text[i];
        QString value;
        if (c != u'@') {
            out += c;
            ++i;
        } else if (macroValue(text[i + 1], &value)) {
            out += value;
            i += 2;
        } else {
            // The next character is looked at afresh: "@@D" is "@" and the date.
            out += u'@';
            ++i;
        }
    }
    if (i == n - 1) out += text[n - 1];
    text = out;
}

} // namespace vx
