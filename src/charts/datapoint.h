#pragma once
// The plotted objects of a chart: DataPoint, one point with its texts and
// marker, and LinePoint, one vertex of a drawn line. Plain records; a new one
// has every field 0, False or "".

#include <QString>
#include <QStringList>
#include <cstdint>

namespace vx {

struct DataPoint {
    QString sId;  // category text under the X axis (idf bit 1); "T" marks the second set
    QString sId2; // value label beside the point (idf bit 2)
    // The texts a point stands for, each whole (the levels of a response
    // plot's node); sId may join them for show, but a joined text cannot be
    // split again when a text holds the joining character.
    QStringList sParts;
    int32_t idf = 0; // 1: tick and sId under the X axis; 2: sId2 as a value label
    double fX = 0;
    double fY = 0; // MissingValue: no value, not plotted
    double fZ = 0; // a third value, by kind (a Pareto bar keeps its half width here)
    int16_t iWhereX = 0; // where the point was last drawn, in pixels
    int16_t iWhereY = 0;
    int16_t iSeqPtr = 0; // rank on a normal probability plot, else the caller's number
    int16_t iDotType = 0; // marker: 0 none, 1 to 9 the shapes
    bool bJoined = false; // a line joins it to the previously plotted point
};

struct LinePoint {
    double fX = 0;
    double fY = 0;
    double fZ = 0;
    int16_t iTag = 0;     // the line it belongs to
    bool bJoined = false; // drawn from the previous vertex of its line; else a move
};

} // namespace vx
