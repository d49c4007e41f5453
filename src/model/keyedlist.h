#pragma once
// The ordered list that every list of the document model uses: positions
// count from 1 in the order added; an entry may carry a text key, unique in
// its list (compared without regard to case); entries are found and removed
// by position or by key. Members are shared references, so putting an object
// in two lists does not copy it.

#include "platform/vxerror.h"

#include <QString>
#include <memory>
#include <vector>

namespace vx {

template <class T> class KeyedList {
public:
    using Ptr = std::shared_ptr<T>;

private:
    struct Entry {
        Ptr obj;
        QString key;
    };

public:
    int count() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }

    // Raises "Subscript out of range" for a position outside 1..count().
    const Ptr& item(int pos) const {
        if (pos < 1 || pos > count()) throw VxError::subscript();
        return m_entries[pos - 1].obj;
    }
    // Raises "Invalid procedure call or argument" for an unknown key.
    const Ptr& item(const QString& key) const {
        const int pos = indexOf(key);
        if (pos == 0) throw VxError::invalidCall();
        return m_entries[pos - 1].obj;
    }
    // The entry under the key, or null.
    Ptr find(const QString& key) const {
        const int pos = indexOf(key);
        return pos == 0 ? nullptr : m_entries[pos - 1].obj;
    }
    bool contains(const QString& key) const { return indexOf(key) != 0; }

    // Position of the key, or 0. The empty key is never found.
    int indexOf(const QString& key) const {
        if (key.isEmpty()) return 0;
        for (int i = 0; i < count(); ++i)
            if (m_entries[i].key.compare(key, Qt::CaseInsensitive) == 0) return i + 1;
        return 0;
    }
    // Position of the object itself, or 0.
    int indexOf(const T* obj) const {
        for (int i = 0; i < count(); ++i)
            if (m_entries[i].obj.get() == obj) return i + 1;
        return 0;
    }
    const QString& keyAt(int pos) const {
        if (pos < 1 || pos > count()) throw VxError::subscript();
        return m_entries[pos - 1].key;
    }

    // Appends; raises the duplicate-key error when the key is in use.
    void add(Ptr obj, const QString& key = {}) { insert(count() + 1, std::move(obj), key); }

    // Puts the object at position pos (1..count()+1), moving later entries on.
    void insert(int pos, Ptr obj, const QString& key = {}) {
        if (pos < 1 || pos > count() + 1) throw VxError::subscript();
        if (contains(key)) throw VxError::duplicateKey();
        m_entries.insert(m_entries.begin() + (pos - 1), Entry{std::move(obj), key});
    }

    void remove(int pos) {
        if (pos < 1 || pos > count()) throw VxError::subscript();
        m_entries.erase(m_entries.begin() + (pos - 1));
    }
    void remove(const QString& key) {
        const int pos = indexOf(key);
        if (pos == 0) throw VxError::invalidCall();
        remove(pos);
    }
    void clear() { m_entries.clear(); }

    class const_iterator {
    public:
        using Inner = typename std::vector<Entry>::const_iterator;
        explicit const_iterator(Inner it) : m_it(it) {}
        const Ptr& operator*() const { return m_it->obj; }
        const_iterator& operator++() { ++m_it; return *this; }
        bool operator!=(const const_iterator& o) const { return m_it != o.m_it; }
        bool operator==(const const_iterator& o) const { return m_it == o.m_it; }
    private:
        Inner m_it;
    };
    const_iterator begin() const { return const_iterator(m_entries.begin()); }
    const_iterator end() const { return const_iterator(m_entries.end()); }

private:
    std::vector<Entry> m_entries;
};

} // namespace vx
