/*
 * Supplies a table of cases, each pairing raw bytes and a mask with the full list of readings
 * expected. Tests compare whole lists, so an extra reading fails like a missing one.
 */
#pragma once
// Gauge output and the readings it must give, shared by the line tests
// without a port and through a pseudo-terminal.

#include <QByteArray>
#include <QString>
#include <vector>

namespace vx::test {

struct LineCase {
    const char* what;
    int maskStart, maskLen;
    QByteArray bytes;
    std::vector<QString> readings;
};

// The bytes holding \x00 need QByteArrayLiteral, as a QByteArray made from a plain char pointer
// ends at the first NUL. Literals are split after \x1b so that the 7 is not read as another hex
// digit.
inline std::vector<LineCase> gaugeLineCases() {
    return {
        {"mask 7/5", 7, 5, "ABCDEFG12.34mm\r\n", {"12.34"}},
        {"a line shorter than the mask start is an empty reading", 7, 5, "ABC\r\n", {""}},
        {"mask 0/3", 0, 3, "+1.25\r\n", {"+1."}},
        {"the mask runs past the end", 3, 16, "+1.25\n", {"25"}},
        {"TAB is a character, ESC ends the line", 0, 16, "12\t5\x1b" "7\r", {"12\t5", "7"}},
        {"CR LF CR LF is one line", 0, 16, "12.5\r\n\r\n", {"12.5"}},
        {"control characters end lines, empty lines are none", 0, 16, QByteArrayLiteral("\x02" "1\x03\x00" "2\x7f\n"),
         {"1", "2\x7f"}},
        {"bytes are windows-1252", 0, 16, "21.5\xb0" "C \x80\r", {QStringLiteral("21.5\u00b0C \u20ac")}},
        {"blanks and signs are kept", 0, 8, "  -0.75 mm\r", {"  -0.75 "}},
        {"an unfinished line is no reading", 0, 16, "1.5\r2.5", {"1.5"}},
    };
}

} // namespace vx::test
