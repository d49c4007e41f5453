/*
 * Builds a page from two explanations with a list between them, and turns the highlighted line
 * into the key that Previous hands back. The list exists once this constructor is done, so a
 * derived page can then fill it through addLine.
 */
#include "setup/wizardlistpage.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace vx {

WizardListPage::WizardListPage(QWidget* parent, const QString& formName, const QString& picture,
                               const char* listName, const QString& explain1,
                               const QString& explain2)
    : WizardPage(parent, formName, picture, true) {
    lblExplain1 = makeLabel("lblExplain1", explain1);
    list = new QListWidget(this);
    list->setObjectName(QString::fromLatin1(listName));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    lblExplain2 = makeLabel("lblExplain2", explain2);
    auto* content = new QVBoxLayout;
    content->addWidget(lblExplain1);
    content->addWidget(list, 1);
    content->addWidget(lblExplain2);
    setContent(content);
}

void WizardListPage::addLine(const QString& text, const QString& key) {
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, key);
}

void WizardListPage::cmdPrevious_Click() {
    // An item can be current without being selected, so the selection decides; it holds at most
    // one item here, and none gives an empty key.
    const auto picked = list->selectedItems();
    sKey = picked.isEmpty() ? QString() : picked.first()->data(Qt::UserRole).toString();
    leave(WizardPrevious);
}

} // namespace vx
