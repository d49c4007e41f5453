#include "frame/formhelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace vx {

QDialogButtonBox* OkCancelBox(QWidget* parent, QPushButton* ok, QPushButton* cancel,
                              Qt::Orientation orientation) {
    auto* box = new QDialogButtonBox(orientation, parent);
    box->addButton(ok, QDialogButtonBox::AcceptRole);
    box->addButton(cancel, QDialogButtonBox::RejectRole);
    return box;
}

void CentreForm(QWidget* form, const QWidget* over) {
    if (!form || !over) return;
    const QRect o = over->frameGeometry();
    const QRect f = form->frameGeometry();
    const int top = std::max(0, o.top() + o.height() / 2 - f.height() / 2);
    const int left = std::max(0, o.left() + o.width() / 2 - f.width() / 2);
    form->move(left, top);
}

void CentreOnScreen(QWidget* form) {
    if (!form) return;
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect s = screen->geometry();
    const QRect f = form->frameGeometry();
    form->move(s.left() + (s.width() - f.width()) / 2, s.top() + (s.height() - f.height()) / 2);
}

void SelectListItem(QComboBox* combo, const QString& text) {
    if (!combo) return;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text) {
            combo->setCurrentIndex(i);
            return;
        }
    combo->setCurrentIndex(-1);
}

int OptionIndex(const QList<QAbstractButton*>& options) {
    std::vector<std::pair<int, QAbstractButton*>> byIdx;
    for (QAbstractButton* b : options)
        if (b) byIdx.emplace_back(b->property("idx").toInt(), b);
    std::sort(byIdx.begin(), byIdx.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [idx, b] : byIdx)
        if (b->isChecked()) return idx;
    return byIdx.empty() ? 0 : byIdx.back().first + 1;
}

BusyPointer::BusyPointer() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer() {
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

} // namespace vx
