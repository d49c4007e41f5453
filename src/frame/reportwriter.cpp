#include "frame/reportwriter.h"

#include "platform/safewrite.h"
#include "platform/texthelpers.h"

#include <QBuffer>
#include <algorithm>

namespace vx {

namespace {

QString withoutTrailingBlanks(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ') --n;
    return text.left(n);
}

qsizetype leadingBlanks(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text[n] == u' ') ++n;
    return n;
}

} // namespace

ReportRow ParseReportRow(const QString& rowText) {
    ReportRow row;
    QString rest = rowText;
    while (!rest.isEmpty()) {
        QString text = PopBarItem(rest);
        ReportField f;
        if (!text.isEmpty()) {
            const QChar mark = text.front();
            if (mark == RepMarkRight) f.placement = ReportField::Right;
            else if (mark == RepMarkRule) f.placement = ReportField::Rule;
            else if (mark == RepMarkRuleRight) f.placement = ReportField::RuleRight;
            if (f.placement != ReportField::Left) text.remove(0, 1);
        }
        f.text = text;
        row.push_back(f);
    }
    return row;
}

Report::Report(int mode, int columnWidth)
    : m_mode(mode == ReportTabs || mode == ReportFloating ? mode : ReportFixed),
      // A column narrower than two characters could not hold a cut field's "_".
      m_width(std::max(columnWidth, 2)) {}

Report::~Report() {
    RepClose();
}

bool Report::RepOpen(const QString& file) {
    RepClose();
    // The lines are gathered and the file written whole at RepClose, so a
    // report that cannot be written leaves an earlier one of its name whole.
    auto f = std::make_unique<SafeFile>(file);
    if (!f->open()) {
        m_failure = f->error();
        return false;
    }
    m_file = std::move(f);
    auto buffer = std::make_unique<QBuffer>();
    buffer->open(QIODevice::WriteOnly);
    m_own = std::move(buffer);
    m_dev = m_own.get();
    m_lines = 0;
    m_underline = 0;
    m_failure.clear();
    return true;
}

void Report::RepOpen(QIODevice& device) {
    RepClose();
    m_dev = &device;
    m_lines = 0;
    m_underline = 0;
    m_failure.clear();
}

int Report::RepClose() {
    if (m_file) {
        const QByteArray& bytes = static_cast<QBuffer*>(m_own.get())->data();
        if (!(m_file->write(bytes) && m_file->commit()) && m_failure.isEmpty())
            m_failure = m_file->error();
        m_file.reset();
        m_own.reset();
    }
    m_dev = nullptr;
    return m_lines;
}

bool Report::writeLine(const QString& text) {
    if (!m_dev) return false;
    const QByteArray bytes = text.toUtf8() + "\r\n";
    if (m_dev->write(bytes) != bytes.size()) {
        if (m_failure.isEmpty()) m_failure = m_dev->errorString();
        return false;
    }
    ++m_lines;
    return true;
}

bool Report::RepSend(const QString& text) {
    if (!writeLine(text)) return false;
    m_underline = int(text.size());
    return true;
}

void Report::RepLF() {
    RepSend(QString());
}

void Report::RepUnderline() {
    RepSend(QString(m_underline, u'-'));
}

void Report::RepFormatColumns(const QStringList& samples) {
    m_starts.assign(1, 1);
    for (const QString& s : samples) {
        const int width = m_mode == ReportTabs       ? 8
                          : m_mode == ReportFloating ? int(s.size()) + 1
                                                     : m_width;
        m_starts.push_back(m_starts.back() + width);
    }
}

void Report::RepFormatColumns(const QString& columnList) {
    QStringList samples;
    QString rest = columnList;
    while (!rest.isEmpty()) samples << PopBarItem(rest);
    RepFormatColumns(samples);
}

void Report::RepFitColumns(const std::vector<ReportRow>& rows) {
    if (m_mode == ReportTabs) return;
    std::vector<int> widths;
    for (int k = 1; k < int(m_starts.size()); ++k) widths.push_back(start(k + 1) - start(k));
    for (const ReportRow& row : rows)
        for (size_t k = 0; k < row.size(); ++k) {
            const ReportField& f = row[k];
            if (widths.size() <= k) widths.push_back(start(int(k) + 2) - start(int(k) + 1));
            if (f.placement == ReportField::Rule || f.placement == ReportField::RuleRight) continue;
            const qsizetype text = withoutTrailingBlanks(f.text).size();
            if (text > 0) widths[k] = std::max(widths[k], int(text) + 1);
        }
    m_starts.assign(1, 1);
    for (const int w : widths) m_starts.push_back(m_starts.back() + w);
}

void Report::RepFitCaption(const ReportRow& row) {
    if (m_mode == ReportTabs) return;
    std::vector<int> at; // the columns (from 1) of the fields with text
    for (size_t k = 0; k < row.size(); ++k) {
        const ReportField& f = row[k];
        if (f.placement == ReportField::Rule || f.placement == ReportField::RuleRight) continue;
        if (!withoutTrailingBlanks(f.text).isEmpty()) at.push_back(int(k) + 1);
    }
    for (size_t i = 0; i < at.size(); ++i) {
        const int first = at[i];
        const int last = i + 1 < at.size() ? at[i + 1] - 1 : std::max(int(m_starts.size()) - 1, first);
        const int need = int(withoutTrailingBlanks(row[size_t(first - 1)].text).size()) + 1;
        const int have = start(last + 1) - start(first);
        if (have >= need) continue;
        // Columns past the layout join it at the width they have.
        while (int(m_starts.size()) < last + 1) m_starts.push_back(start(int(m_starts.size()) + 1));
        for (size_t k = size_t(last); k < m_starts.size(); ++k) m_starts[k] += need - have;
    }
}

// Columns past the layout go on in the width of its last column (the
// setting's width while there is none), so that a row with more fields than
// the layout still shows every field.
int Report::start(int k) const {
    const int n = int(m_starts.size());
    if (k <= n) return m_starts[size_t(k - 1)];
    int width = m_mode == ReportFixed ? m_width : 8 + (m_mode == ReportFloating ? 1 : 0);
    if (n >= 2) width = m_starts[size_t(n - 1)] - m_starts[size_t(n - 2)];
    return m_starts.back() + (k - n) * width;
}

bool Report::RepSendFormatted(const ReportRow& row, bool truncate) {
    QString line;
    QString tabText;
    int k = 0;
    // The last character of text written so far (1-based; 0 for none): the
    // next text starts at least one blank after it, so that a field longer
    // than its column pushes what follows to the right, and no text is ever
    // written over another.
    int lastEnd = 0;
    for (const ReportField& field : row) {
        ++k;
        const int from = start(k), next = start(k + 1), width = next - from;
        QString text = field.text;
        bool right = field.placement == ReportField::Right;
        if (field.placement == ReportField::Rule || field.placement == ReportField::RuleRight) {
            text = QString(std::max(width - 1, 0), u'-');
            right = field.placement == ReportField::RuleRight;
        }
        if (m_mode == ReportTabs) {
            tabText += text + u'\t';
            continue;
        }
        int pos = from;
        if (m_mode == ReportFloating) {
            if (right) pos = next - int(text.size()) - 1;
        } else {
            if (truncate && from + text.size() >= next)
                text = text.left(std::max(width - 2, 0)) + u'_';
            if (right) pos = next - int(text.size());
        }
        // A right-aligned field wider than the line before it starts at the
        // line's first character.
        pos = std::max(pos, 1);
        // Blanks at a field's ends are room, not text: they cover nothing.
        const qsizetype lead = leadingBlanks(text);
        const QString visible = withoutTrailingBlanks(text).mid(lead);
        if (visible.isEmpty()) continue;
        int first = pos + int(lead);
        if (lastEnd > 0 && first < lastEnd + 2) first = lastEnd + 2;
        lastEnd = first + int(visible.size()) - 1;
        if (line.size() < lastEnd) line.resize(lastEnd, u' ');
        line.replace(first - 1, visible.size(), visible);
    }
    int length = std::max(int(row.size()) - 1, 0);
    for (const ReportField& f : row) length += int(f.text.size()) + (f.placement != ReportField::Left);
    const QString out = tabText.isEmpty() ? withoutTrailingBlanks(line) : tabText;
    if (!writeLine(out)) return false;
    m_underline = length;
    return true;
}

bool Report::RepSendFormatted(const QString& rowText, bool truncate) {
    return RepSendFormatted(ParseReportRow(rowText), truncate);
}

} // namespace vx
