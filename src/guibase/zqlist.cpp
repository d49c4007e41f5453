/*
 * Holds a list of entries to tick and puts it to the user in a modal window. Add fills the
 * entries, Show builds a box for each, runs the window and copies the ticks back, and the query
 * methods read the entries, not the window. Show destroys the window at its end; Init or the next
 * Show makes a new one.
 */
#include "guibase/zqlist.h"

#include "platform/vxerror.h"
#include "guibase/frmlist.h"

#include <QCheckBox>
#include <QStringList>
#include <algorithm>

namespace vx {

ZqList::ZqList() {
    Init();
}

ZqList::~ZqList() = default;

void ZqList::Init() {
    if (!m_window) m_window = std::make_unique<frmList>();
    m_count = 0;
}

void ZqList::Add(const QString& text, const QString& key, bool checked) {
    if (m_count >= MaxItems) throw VxError::subscript();
    // Entries count from 1, as the boxes in chkItem do, so one index serves both.
    m_items[++m_count] = Entry{text, key, checked};
}

bool ZqList::Show(const QString& caption, int x, int y) {
    if (!m_window) m_window = std::make_unique<frmList>();
    frmList& w = *m_window;
    for (int i = 1; i <= m_count; ++i) {
        QCheckBox* box = w.loadItem();
        box->setChecked(m_items[i].checked);
        box->setText(m_items[i].text);
    }
    // An entry wider than its place widens the entries and the window, to
    // the left, so that its right edge stays where it was asked for.
    int extra = 0;
    for (int i = 1; i < w.chkItem.size(); ++i)
        extra = std::max(extra, w.chkItem[i]->sizeHint().width() - w.chkItem[i]->width());
    for (int i = 1; i < w.chkItem.size(); ++i)
        w.chkItem[i]->resize(w.chkItem[i]->width() + extra, w.chkItem[i]->height());
    // Three items give 2040 twips: the buttons are placed at 1140 and the window is fixed at 1680.
    const int height = windowHeight();
    w.placeButtons(height - 900);
    // The window's height counts its title bar, which the system draws.
    w.setFixedSize(w.pixels(WindowWidth) + extra, w.pixels(height - 360));
    // Near the left edge of the screen the limit of 0 wins, and the right edge then moves right.
    w.move(std::max(0, w.pixels(x) - extra), w.pixels(y));
    w.setWindowTitle(caption);
    w.exec();
    for (int i = 1; i <= m_count && i < w.chkItem.size(); ++i)
        m_items[i].checked = w.chkItem[i]->isChecked();
    // The ticks and bOk must be read before the reset destroys the window.
    const bool ok = w.bOk;
    m_window.reset();
    return ok;
}

bool ZqList::IsKeyChecked(const QString& key) const {
    // Searching from the end makes the last added of several equal keys count.
    for (int i = m_count; i >= 1; --i)
        if (m_items[i].key == key) return m_items[i].checked;
    return false;
}

QString ZqList::GetCheckedString() const {
    QStringList texts;
    for (int i = 1; i <= m_count; ++i)
        if (m_items[i].checked) texts << m_items[i].text;
    return texts.join(QStringLiteral(", "));
}

QString ZqList::GetCheckedKeys() const {
    QStringList keys;
    for (int i = 1; i <= m_count; ++i)
        if (m_items[i].checked) keys << m_items[i].key;
    return keys.join(u',');
}

} // namespace vx
