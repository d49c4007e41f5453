// Bytes to lines to readings, without a port.

#include "gauge/lineassembler.h"
#include "gaugelines.h"

#include <gtest/gtest.h>

using namespace vx::kvcomm;
using namespace vx::test;

namespace {

// The assembler comes in by reference, so a line left unfinished by one call is still there for
// the next. A byte that completes no line adds nothing to the result.
std::vector<QString> readingsOf(LineAssembler& lines, const QByteArray& bytes, int start, int len) {
    std::vector<QString> out;
    for (char b : bytes)
        if (auto line = lines.take(b)) out.push_back(MaskedReading(*line, start, len));
    return out;
}

} // namespace

TEST(GaugeLines, BytesToReadings) {
    for (const LineCase& c : gaugeLineCases()) {
        // A new assembler for each case keeps an unfinished line from running into the next one.
        LineAssembler lines;
        EXPECT_EQ(readingsOf(lines, c.bytes, c.maskStart, c.maskLen), c.readings) << c.what;
    }
}

TEST(GaugeLines, AnEndlessLineKeepsItsFirstCharactersOnly) {
    LineAssembler lines;
    const QByteArray endless(100000, '7');
    EXPECT_TRUE(readingsOf(lines, endless, 0, 16).empty());
    EXPECT_EQ(lines.buffer().size(), LineAssembler::MaxLine);
    // Its end still makes it one line, and the next line is whole.
    std::vector<QString> got;
    // CR ends the overlong line; the LF after it closes only an empty line, which is not reported,
    // so two lines come out.
    for (char b : QByteArray("\r\nABCDEFG12.34mm\r\n"))
        if (auto line = lines.take(b)) got.push_back(*line);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], QString(LineAssembler::MaxLine, u'7'));
    EXPECT_EQ(MaskedReading(got[1], 7, 5), QStringLiteral("12.34"));
}

TEST(GaugeLines, ClearForgetsAHalfLine) {
    LineAssembler lines;
    // No end of line here, so ABC stays behind; without clear() the next reading would be ABC12.
    readingsOf(lines, "ABC", 0, 16);
    lines.clear();
    EXPECT_EQ(readingsOf(lines, "12\r", 0, 16), std::vector<QString>{QStringLiteral("12")});
}
