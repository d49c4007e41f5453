#include "platform/keytree.h"

#include "platform/vxerror.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vx {

namespace {
constexpr int KeyRole = Qt::UserRole;
constexpr int PictureRole = Qt::UserRole + 1;
} // namespace

KeyTree::KeyTree(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    // However nodes leave the tree, their keys leave the map with them.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_nodes.clear(); });
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                QTreeWidgetItem* p = parent.isValid() ? itemFromIndex(parent) : nullptr;
                for (int i = first; i <= last; ++i)
                    forget(p ? p->child(i) : topLevelItem(i));
            });
}

QTreeWidgetItem* KeyTree::addNode(const QString& parentKey, const QString& key, const QString& text,
                                  const QString& picture) {
    if (m_nodes.contains(key)) throw VxError::duplicateKey();
    QTreeWidgetItem* parent = parentKey.isEmpty() ? nullptr : node(parentKey);
    if (!picture.isEmpty() && !m_pictures.contains(picture)) throw VxError::invalidCall();
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, KeyRole, key);
    if (!picture.isEmpty()) {
        item->setData(0, PictureRole, picture);
        item->setIcon(0, m_pictures.value(picture));
    }
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    m_nodes.insert(key, item);
    return item;
}

KeyTree::~KeyTree() {
    // The base class empties the model after the key map is gone.
    disconnect(model(), nullptr, this, nullptr);
}

void KeyTree::forget(QTreeWidgetItem* item) {
    if (!item) return;
    m_nodes.remove(nodeKey(item));
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
}

void KeyTree::removeNode(const QString& key) {
    delete node(key); // takes itself out of its parent and deletes its children
}

QTreeWidgetItem* KeyTree::find(const QString& key) const {
    return m_nodes.value(key, nullptr);
}

QTreeWidgetItem* KeyTree::node(const QString& key) const {
    QTreeWidgetItem* item = find(key);
    if (!item) throw VxError::invalidCall();
    return item;
}

QString KeyTree::nodeKey(const QTreeWidgetItem* node) {
    return node ? node->data(0, KeyRole).toString() : QString();
}

QString KeyTree::nodeText(const QString& key) const {
    return node(key)->text(0);
}

void KeyTree::setNodeText(const QString& key, const QString& text) {
    node(key)->setText(0, text);
}

bool KeyTree::nodeBold(const QString& key) const {
    return node(key)->font(0).bold();
}

void KeyTree::setNodeBold(const QString& key, bool bold) {
    QTreeWidgetItem* item = node(key);
    QFont f = item->font(0);
    f.setBold(bold);
    item->setFont(0, f);
}

bool KeyTree::isNodeExpanded(const QString& key) const {
    return node(key)->isExpanded();
}

void KeyTree::setNodeExpanded(const QString& key, bool expanded) {
    node(key)->setExpanded(expanded);
}

void KeyTree::addPicture(const QString& pictureKey, const QIcon& icon) {
    m_pictures.insert(pictureKey, icon);
    for (QTreeWidgetItem* item : std::as_const(m_nodes))
        if (item->data(0, PictureRole).toString() == pictureKey) item->setIcon(0, icon);
}

void KeyTree::setNodePicture(const QString& key, const QString& pictureKey) {
    QTreeWidgetItem* item = node(key);
    if (pictureKey.isEmpty()) {
        item->setData(0, PictureRole, QVariant());
        item->setIcon(0, QIcon());
        return;
    }
    if (!m_pictures.contains(pictureKey)) throw VxError::invalidCall();
    item->setData(0, PictureRole, pictureKey);
    item->setIcon(0, m_pictures.value(pictureKey));
}

QString KeyTree::nodePicture(const QString& key) const {
    return node(key)->data(0, PictureRole).toString();
}

QString KeyTree::fullPath(const QTreeWidgetItem* item) const {
    QStringList parts;
    for (; item; item = item->parent())
        parts.prepend(item->text(0));
    return parts.join(m_separator);
}

void KeyTree::selectNode(const QString& key) {
    QTreeWidgetItem* item = node(key);
    setCurrentItem(item);
}

void KeyTree::mousePressEvent(QMouseEvent* event) {
    m_lastButton = event->button();
    const QPoint pos = event->position().toPoint();
    emit mouseDown(event->button(), event->modifiers(), pos);
    QTreeWidget::mousePressEvent(event);
    // Only a press on the node itself, not on the expand mark beside it.
    QTreeWidgetItem* item = itemAt(pos);
    if (item && visualItemRect(item).contains(pos)) {
        if (currentItem() != item) setCurrentItem(item);
        emit nodeClick(item, event->button());
    }
}

void KeyTree::keyPressEvent(QKeyEvent* event) {
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* after = currentItem();
    if (after && after != before) emit nodeClick(after, Qt::NoButton);
}

} // namespace vx
