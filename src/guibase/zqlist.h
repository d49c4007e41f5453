#pragma once
// ZqList: asks the user to tick items of a list of up to 50 in a frmList
// window. The caller creates it, calls Init, adds the items (text shown, key
// for the program, initial tick), calls Show at a screen position and, only
// when Show returned true, reads the ticks back.

#include <QString>
#include <array>
#include <memory>

namespace vx {

class frmList;

class ZqList {
public:
    static constexpr int MaxItems = 50;

    ZqList();
    ~ZqList();

    void Init();
    // The 51st item raises "Subscript out of range".
    void Add(const QString& text, const QString& key, bool checked);
    // Shows the window modally with its top left corner at (x, y) twips and
    // the caption given; afterwards every item holds the tick of its box,
    // whichever button closed the window. True for OK; false for Cancel,
    // Escape and the close box.
    bool Show(const QString& caption, int x, int y);

    // The tick of the last item with exactly this key; false when none has it.
    bool IsKeyChecked(const QString& key) const;
    // The ticked items' texts joined by ", ", and their keys joined by ",".
    QString GetCheckedString() const;
    QString GetCheckedKeys() const;

    int count() const { return m_count; }
    // The height of the window for the items added, in twips.
    int windowHeight() const { return m_count * 240 + 1320; }
    // The width of the window, in twips.
    static constexpr int WindowWidth = 3720;

    // The window while it is shown (for tests and for callers that place it).
    frmList* window() const { return m_window.get(); }

private:
    struct Entry {
        QString text;
        QString key;
        bool checked = false;
    };
    std::array<Entry, MaxItems + 1> m_items; // from 1
    int m_count = 0;
    std::unique_ptr<frmList> m_window;
};

} // namespace vx
