#pragma once
// The texts of the shipped UI-text catalogue, read straight from its file.
// A window shows the English text of a key while no catalogue is open, for
// its code repeats that text as its fallback (the catalogue test holds the
// two equal), so window tests name the messages they expect by key.

#include <QString>

namespace vx::test {

// The English text of a key; empty when the catalogue has no such key.
QString shippedEnglish(const QString& key);

} // namespace vx::test
