#pragma once
#include "model/level.h"

#include <QString>
#include <memory>
#include <vector>

namespace vx {

class ExportFile;
class FileIO;

inline constexpr const char* FactorKey = "f";

enum FactorFlags : int {
    FactorNonNumeric = 1, // levels are categories
    FactorNoise = 2,      // a known, controllable noise factor
    FactorUsedMark = 128, // transient mark of the factor-selection dialog
};

// The coded scale of a numeric factor, 2 (x - mean) / width, from the
// mean and the width (highest - lowest) of its level values, singles as the
// scale is defined. A surface drawn over the factor's own values and read
// back at a point code their values here alike, in double precision; a
// scale of no width codes everything to 0.
struct LevelCoding {
    float mean = 0.0f;
    float width = 0.0f;
    double code(double x) const { return width > 0.0f ? 2.0 * (x - mean) / width : 0.0; }
};

// An experimental variable with its levels (level number = position from 1).
class Factor {
public:
    QString sKey;
    QString sName;
    QString sAbbr;
    QString sDesc;
    int16_t iFlag = 0;
    std::vector<Level> Levels;

    void Clear();
    // The record in the document file, at the reader's current position.
    bool fRead(FileIO& io);
    bool fWrite(FileIO& io) const;
    // Block n of the text export.
    bool Export(ExportFile& out, int n) const;

    int levelCount() const { return static_cast<int>(Levels.size()); }
    // Level n (from 1); raises "Subscript out of range" outside 1..levelCount().
    Level& level(int n);
    const Level& level(int n) const;

    // Smallest and largest level value, the name read as a number. Raise a
    // type-mismatch error for a level name that is not a number. No levels
    // give 1e9 and -1e9.
    float GetMinLevel() const;
    float GetMaxLevel() const;

    // The coded scale of a numeric factor: 2 (x - mean) / (max - min), where
    // mean, min and max are those of the level values. Equally spaced levels
    // code to -1..+1; unequally spaced ones need not. All three give
    // MissingValue for a non-numeric factor. When every level has the same
    // value the scale has no width: everything codes to 0 and decodes to
    // that value. A factor without levels has no scale: ValueToCode and
    // GetDeCoded give MissingValue.
    float GetCoded(int level) const; // a level position outside the list gives 0
    float GetDeCoded(float c) const;
    float ValueToCode(float x) const;
    // The same scale whole (a non-numeric factor or one without levels has
    // none: width 0).
    LevelCoding Coding() const;
    // Puts the levels in ascending order of value; each level's name,
    // description and code move together.
    void SortNumericLevels();

    QString sIsNuisance() const; // "Yes" when FactorNoise is set
    QString sIsNumeric() const;  // "No" when FactorNonNumeric is set

    bool isNumeric() const { return !(iFlag & FactorNonNumeric); }

    // What the user reads of a setting held as stored text (a level's name,
    // the value of a centre or axial run): a numeric factor's value in the
    // user's number format; a category as it was typed.
    QString settingText(const QString& stored) const;
    // Level n's name as the user reads it; raises as level(n) does.
    QString levelText(int n) const { return settingText(level(n).sName); }
};

// A level name read as its value: the whole text, blanks around it allowed,
// "." as decimal point. Raises a type-mismatch error otherwise.
float levelValue(const QString& name);

} // namespace vx
