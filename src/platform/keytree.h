#pragma once
// KeyTree: a tree whose nodes are addressed by text keys.
//
// Every node carries a unique, case-sensitive key ("F" and "f1" are different
// nodes). The key map follows every removal, clear() included. Nodes are added under a parent's
// key, found, changed and removed by key; a picture is named by the key of a picture added with
// addPicture(). Operations on a key that names no node raise VxError (ErrInvalidCall); a second
// node under a key in use raises VxError (ErrDuplicateKey).
//
// nodeClick() reports a click on a node's text or picture with the mouse
// button pressed; a selection moved with the keyboard reports Qt::NoButton.
// Clicks on the expand/collapse mark report nothing. Expanding a node, by the
// user or by code, raises QTreeWidget::itemExpanded.

#include <QHash>
#include <QIcon>
#include <QTreeWidget>

namespace vx {

class KeyTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit KeyTree(QWidget* parent = nullptr);
    ~KeyTree() override;

    // Adds a node under the node parentKey, or at the top when parentKey is
    // empty, as its last child. picture is a picture key or empty.
    QTreeWidgetItem* addNode(const QString& parentKey, const QString& key, const QString& text,
                             const QString& picture = {});
    // Removes the node and every node below it.
    void removeNode(const QString& key);

    // The node under key, or null.
    QTreeWidgetItem* find(const QString& key) const;
    bool contains(const QString& key) const { return m_nodes.contains(key); }
    // The node under key; raises VxError for an unknown key.
    QTreeWidgetItem* node(const QString& key) const;
    int count() const { return static_cast<int>(m_nodes.size()); }
    // Every key in use, in no particular order.
    QStringList keys() const { return m_nodes.keys(); }

    static QString nodeKey(const QTreeWidgetItem* node);
    QString nodeText(const QString& key) const;
    void setNodeText(const QString& key, const QString& text);
    bool nodeBold(const QString& key) const;
    void setNodeBold(const QString& key, bool bold);
    bool isNodeExpanded(const QString& key) const;
    void setNodeExpanded(const QString& key, bool expanded);

    // The picture list: pictures are named by their own keys.
    void addPicture(const QString& pictureKey, const QIcon& icon);
    bool hasPicture(const QString& pictureKey) const { return m_pictures.contains(pictureKey); }
    // Empty pictureKey removes the node's picture; an unknown one raises VxError.
    void setNodePicture(const QString& key, const QString& pictureKey);
    QString nodePicture(const QString& key) const;

    // The texts from the top node down to this one, joined by pathSeparator().
    QString fullPath(const QTreeWidgetItem* node) const;
    QString pathSeparator() const { return m_separator; }
    void setPathSeparator(const QString& sep) { m_separator = sep; }

    // The selected node (null when none) and selecting one by key, which
    // raises no nodeClick.
    QTreeWidgetItem* selectedNode() const { return currentItem(); }
    void selectNode(const QString& key);

    // The button of the last mouse press on the tree.
    Qt::MouseButton lastMouseButton() const { return m_lastButton; }

signals:
    void nodeClick(QTreeWidgetItem* node, Qt::MouseButton button);
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void forget(QTreeWidgetItem* item);

    QHash<QString, QTreeWidgetItem*> m_nodes;
    QHash<QString, QIcon> m_pictures;
    QString m_separator = QStringLiteral("\\");
    Qt::MouseButton m_lastButton = Qt::NoButton;
};

} // namespace vx
