#pragma once
// What a shown number states, and whether it states a reference value to
// the figures shown.
//
//   EXPECT_TRUE(statesFigure(cellText, reference));             // a value kept in double
//   EXPECT_TRUE(statesFigure(cellText, reference, keptSingle(programValue)));
//
// A text states its value to half a unit of its last figure ("0.1235" holds
// anything from 0.12345 to 0.12355); a text that reads 0 states 0 exactly, so
// a value that is not 0 shown as "0" or "0.00" never passes. `slack` adds
// what the figure may honestly differ by: the rounding of a value the
// program keeps as a single (keptSingle), or the error of a reference
// computed another way.

#include "platform/numtext.h"

#include <QString>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vx::test {

// A stored single as the decimal number its shortest text names: what the
// grid shows and what the user would type into another program.
inline double typedValue(float y) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, y, std::chars_format::scientific).ptr;
    double d = y;
    std::from_chars(buf, end, d);
    return d;
}

struct ShownFigure {
    double value = 0;
    double halfUnit = 0; // half a unit of the last figure shown
};

// A number text in the user's format ("1,234E-06" or "1.234E-06", "-0.5",
// "12345"); empty when the text is no number.
inline std::optional<ShownFigure> readShownFigure(const QString& shown) {
    const auto v = num::userNumber(shown);
    if (!v) return std::nullopt;
    QString mantissa = shown.trimmed();
    int exponent = 0;
    if (const qsizetype e = mantissa.indexOf(u'E', 0, Qt::CaseInsensitive); e >= 0) {
        exponent = mantissa.mid(e + 1).toInt();
        mantissa = mantissa.left(e);
    }
    const qsizetype point = std::max(mantissa.indexOf(u'.'), mantissa.indexOf(u','));
    const int decimals = point < 0 ? 0 : int(mantissa.size() - point - 1);
    return ShownFigure{*v, 0.5 * std::pow(10.0, exponent - decimals)};
}

// Half the step between a single and its neighbour at v: the most by which
// keeping v as a single moves it.
inline double keptSingle(double v) {
    const float f = std::fabs(float(v));
    return 0.5 * double(std::nextafter(f, INFINITY) - f);
}

// The shown text states `reference` to its figures, give or take `slack`.
inline ::testing::AssertionResult statesFigure(const QString& shown, double reference,
                                               double slack = 0) {
    const auto f = readShownFigure(shown);
    if (!f)
        return ::testing::AssertionFailure()
               << '"' << shown.toStdString() << "\" is no number (for " << reference << ')';
    char want[64];
    std::snprintf(want, sizeof want, "%.17g", reference);
    if (f->value == 0 && std::fabs(reference) > slack)
        return ::testing::AssertionFailure()
               << '"' << shown.toStdString() << "\" shows 0 for " << want;
    const double halfUnit = f->value == 0 ? 0 : f->halfUnit;
    const double off = std::fabs(f->value - reference);
    // The last bits of the text's own value read back.
    const double readBack = std::fabs(reference) * 4e-16;
    if (off <= halfUnit + slack + readBack) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << shown.toStdString() << "\" for " << want
                                         << " (off by " << off << ", allowed "
                                         << halfUnit + slack << ')';
}

// A probability as FormatPValue shows it: its decimals, or "<0.001" for
// one below the bound.
inline ::testing::AssertionResult statesProbability(const QString& shown, double reference,
                                                    double slack = 0) {
    if (shown.startsWith(u'<')) {
        const auto bound = num::userNumber(shown.mid(1));
        if (bound && reference < *bound + slack) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << '"' << shown.toStdString() << "\" for " << reference;
    }
    return statesFigure(shown, reference, slack);
}

} // namespace vx::test
