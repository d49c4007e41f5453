// Reading a gauge through a pseudo-terminal: readings as the mask cuts them,
// starting and stopping, a port that will not open, and a reading's handler
// that lets events run while more lines arrive.

#include "gaugefixture.h"
#include "gaugelines.h"

using namespace vx;
using namespace vx::kvcomm;
using namespace vx::test;

namespace {
using ReadingTest = GaugeTest;
} // namespace

TEST_F(ReadingTest, LinesThroughThePortGiveTheMaskedReadings) {
    for (const LineCase& c : gaugeLineCases()) {
        // The fixture's list grows with each reading, so it is emptied before the next case is
        // compared.
        readings.clear();
        modMain().iMaskStart = static_cast<int16_t>(c.maskStart);
        modMain().iMaskLen = static_cast<int16_t>(c.maskLen);
        ASSERT_EQ(reader->ReadData(DeviceKey), 0) << c.what;
        EXPECT_EQ(modMain().iMode, ModeRead);
        ASSERT_TRUE(pty.write(c.bytes));
        // Waiting for at least the expected count returns early on success; a reading too many is
        // caught by the pause and the exact comparison that follow.
        ASSERT_TRUE(waitFor([&] { return readings.size() >= c.readings.size(); })) << c.what;
        QTest::qWait(30); // nothing more comes
        EXPECT_EQ(readings, c.readings) << c.what;
        reader->StopReading();
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ReadingTest, StopAndReleaseCloseThePort) {
    EXPECT_FALSE(pty.slaveOpen());
    ASSERT_EQ(reader->ReadData(DeviceKey), 0);
    EXPECT_TRUE(pty.slaveOpen());
    reader->StopReading();
    EXPECT_FALSE(pty.slaveOpen());
    reader->StopReading(); // closing a closed port does nothing
    EXPECT_TRUE(boxes.empty());

    // Reading again opens it again; a second start reopens it.
    ASSERT_EQ(reader->ReadData(DeviceKey), 0);
    // Started again with no StopReading between: this must succeed and still deliver the line
    // once.
    ASSERT_EQ(reader->ReadData(DeviceKey), 0);
    ASSERT_TRUE(pty.write("1234567.25\r\n"));
    ASSERT_TRUE(waitFor([&] { return readings.size() == 1; }));
    // The mask is still the default 7/5: columns 0 to 6 hold 1234567, and only three characters
    // are left of the five it allows.
    EXPECT_EQ(readings[0], QStringLiteral(".25"));
    // Destroying the reader while it reads must close the port too, with no StopReading first.
    reader.reset();
    EXPECT_FALSE(pty.slaveOpen());
}

TEST_F(ReadingTest, OnlyTheDeviceKeyStartsReading) {
    // A wrong key also returns 0, so the result alone does not show that reading began; the state
    // of the slave side does.
    EXPECT_EQ(reader->ReadData(DeviceKey + 1), 0);
    EXPECT_FALSE(pty.slaveOpen());
    EXPECT_EQ(reader->Configure(DeviceKey + 1), QString());
    EXPECT_EQ(reader->formIfLoaded(), nullptr) << "no dialog for a wrong key";
}

TEST_F(ReadingTest, APortThatWillNotOpenSaysSoAndReportsIt) {
    // Port 2 is the one the fixture maps to a device path that does not exist.
    ASSERT_EQ(reader->Initialise(QStringLiteral("Far away|2|6|4|3|1|1|1|7|5")), 0);
    EXPECT_NE(reader->ReadData(DeviceKey), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Exclamation);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("kvComm: Port 2 (") + absentPort() + QStringLiteral(")")))
        << boxes[0].text.toStdString();
    EXPECT_FALSE(reader->form().portOpen());
    // Stopping after a failed start must not bring up a second message.
    reader->StopReading();
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(ReadingTest, InitialiseTakesTheStoredStringAndStartsInTestMode) {
    modMain().iMode = ModeRead;
    EXPECT_EQ(reader->Initialise(QStringLiteral("Scale|2|7|1|4|2|3|0|0|8")), 0);
    EXPECT_EQ(DeviceSettings(modMain()), QStringLiteral("Scale|2|7|1|4|2|3|0|0|8"));
    EXPECT_EQ(modMain().iMode, ModeTest);
    // A mask length of 80 is over the limit of 16, so the whole string gives way to the defaults,
    // yet Initialise still returns 0 and shows no box.
    EXPECT_EQ(reader->Initialise(QStringLiteral("Scale|2|7|1|4|2|3|0|0|80")), 0);
    EXPECT_EQ(DeviceSettings(modMain()), QStringLiteral("Unknown|1|6|4|3|1|1|1|7|5"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ReadingTest, AHandlerThatLetsEventsRunGetsEachLineOnceInOrder) {
    // With the default mask start of 7 these one-character lines would all become empty readings.
    modMain().iMaskStart = 0;
    int depth = 0, deepest = 0;
    reader->DataReady = [&](const QString& line) {
        ++depth;
        // Each line is stored before the wait below, so nested calls would still give 1, 2, 3 in
        // order. Only the depth shows whether the handler was entered again while it was running.
        deepest = std::max(deepest, depth);
        readings.push_back(line);
        if (line == QStringLiteral("1")) {
            // As a message box would: events run while the next lines arrive.
            pty.write("2\r\n3\r\n");
            QTest::qWait(200);
        }
        --depth;
    };
    ASSERT_EQ(reader->ReadData(DeviceKey), 0);
    ASSERT_TRUE(pty.write("1\r\n"));
    ASSERT_TRUE(waitFor([&] { return readings.size() >= 3; }));
    QTest::qWait(50);
    EXPECT_EQ(readings, (std::vector<QString>{"1", "2", "3"}));
    EXPECT_EQ(deepest, 1) << "the receive handler ran inside itself";
}

TEST_F(ReadingTest, AHandlerThatStopsReadingGetsNoMoreOfWhatArrivedBefore) {
    modMain().iMaskStart = 0;
    reader->DataReady = [&](const QString& line) {
        readings.push_back(line);
        // Closes the port from within the delivery of a reading, so the code that called the
        // handler must cope with reading having ended when it returns.
        reader->StopReading();
    };
    ASSERT_EQ(reader->ReadData(DeviceKey), 0);
    ASSERT_TRUE(pty.write("1\r\n2\r\n3\r\n"));
    ASSERT_TRUE(waitFor([&] { return !readings.empty(); }));
    // Gives a wrongly delivered line time to show up before the list is compared.
    QTest::qWait(100);
    EXPECT_EQ(readings, std::vector<QString>{"1"});
}

TEST_F(ReadingTest, AThrowingHandlerStopsNoOtherReading) {
    modMain().iMaskStart = 0;
    reader->DataReady = [&](const QString& line) {
        readings.push_back(line);
        // The reading is stored before the throw, so two entries prove that the handler was called
        // again after its first exception.
        throw std::runtime_error("caller trouble");
    };
    ASSERT_EQ(reader->ReadData(DeviceKey), 0);
    ASSERT_TRUE(pty.write("1\r\n2\r\n"));
    ASSERT_TRUE(waitFor([&] { return readings.size() == 2; }));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ReadingTest, APortThatGoesAwayIsClosedWithAMessage) {
    ASSERT_EQ(reader->ReadData(DeviceKey), 0);
    // Closing the master side stands for a gauge being unplugged. The test makes no further call
    // on the reader before the port is found closed, so the loss must be noticed from events
    // alone.
    pty.closeMaster();
    ASSERT_TRUE(waitFor([&] { return !reader->form().portOpen(); }));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("kvComm: The port was lost: ") + pty.slavePath()))
        << boxes[0].text.toStdString();
    // The port is already closed here, so stopping must not report the loss a second time.
    reader->StopReading();
    EXPECT_EQ(boxes.size(), 1u);
}
