#pragma once
// The document: one problem with its response variables, factors and studies.

#include "model/factor.h"
#include "model/keyedlist.h"
#include "model/respvar.h"
#include "model/study.h"

#include <QString>
#include <QStringList>

namespace vx {

class Problem {
public:
    bool bChanged = false;
    QString sPathFileName;
    QString sName;
    QString sDesc;
    KeyedList<RespVar> RespVars;
    KeyedList<Factor> Factors;
    KeyedList<Study> Studies;

    // A new, empty document named "New Problem" at untitled.VRQ in the program folder.
    void Clear();

    // The document file. Save replaces the file only when the whole document
    // was written; Load fills this newly created problem and reports a
    // damaged file in an error box.
    bool Save(const QString& path) const;
    // Reads the document; false when it is refused. Without `why` the
    // reason is shown in an error box; with it, handed back instead, so that
    // the caller says it once with the file's name.
    bool Load(const QString& path, QString* why = nullptr);
    // Why the last Save failed ("No space left on device"); the file on disk
    // is then as it was.
    static QString SaveError();
    // The plain-text summary; false (after an error box) when it failed.
    bool Export(const QString& path) const;

    QString FactorNameToKey(const QString& name) const;
    QString FactorKeyToName(const QString& key) const;
    QString RVKeyToName(const QString& key) const;
    QString RVKeyToDisplayName(const QString& key) const;
    QString RVNameToKey(const QString& name) const;
    QString RVNameToPureKey(const QString& name) const;
    // The level's name of the problem's factor at study-factor position
    // `factor` of the study; empty when any step fails.
    QString GetFactorLevelName(const QString& studyKey, int factor, int level) const;
    int CountNoiseFactors() const;
};

// The next free key for objects whose keys are `prefix` and a number: one
// more than the largest number in use ("f6" after f1, f2, f5), prefix & "1"
// when there is none.
QString nextKey(const QString& prefix, const QStringList& keysInUse);

template <class T> QString nextKeyOf(const QString& prefix, const KeyedList<T>& list) {
    QStringList keys;
    for (const auto& obj : list) keys << obj->sKey;
    return nextKey(prefix, keys);
}

inline constexpr const char* UntitledFileName = "untitled.VRQ";

} // namespace vx
