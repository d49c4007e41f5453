// The device settings string and what it gives: the state, the string built
// back from it, the line settings text and the port parameters.

#include "gauge/modmain.h"

#include <gtest/gtest.h>

using namespace vx::kvcomm;

namespace {

const QString Defaults = QStringLiteral("Unknown|1|6|4|3|1|1|1|7|5");

struct SettingsCase {
    const char* text;
    bool taken;       // taken as it stands (else all defaults)
    const char* back; // the string built back from the state
};

} // namespace

TEST(DeviceSettings, StringsTakenApartAndBuiltBack) {
    const SettingsCase cases[] = {
        {"", false, "Unknown|1|6|4|3|1|1|1|7|5"},
        {"Scale|2|7|1|4|2|3|0|0|8", true, "Scale|2|7|1|4|2|3|0|0|8"},
        // Any one code out of range gives every default, the name too.
        {"Scale|5|7|1|4|2|3|0|0|8", false, "Unknown|1|6|4|3|1|1|1|7|5"},
        {"Scale|2|9|1|4|2|3|0|0|8", false, "Unknown|1|6|4|3|1|1|1|7|5"},
        {"Scale|2|7|1|4|2|3|0|40|8", false, "Unknown|1|6|4|3|1|1|1|7|5"},
        {"Scale|2|7|1|4|2|3|0|39|16", true, "Scale|2|7|1|4|2|3|0|39|16"},
        {"Scale|2|7|1|4|2|3|0|0|17", false, "Unknown|1|6|4|3|1|1|1|7|5"},
        {"Scale|2|7|1|4|2|3|0|0|0", false, "Unknown|1|6|4|3|1|1|1|7|5"},
        // RTS is on exactly for the value 1.
        {"G|1|6|4|3|1|1|1.0|7|5", true, "G|1|6|4|3|1|1|1|7|5"},
        {"G|1|6|4|3|1|1|2|7|5", true, "G|1|6|4|3|1|1|0|7|5"},
        {"G|1|6|4|3|1|1|on|7|5", true, "G|1|6|4|3|1|1|0|7|5"},
        // Missing fields read as 0.
        {"G|1|6|4|3", false, "Unknown|1|6|4|3|1|1|1|7|5"},
        {"Gauge", false, "Unknown|1|6|4|3|1|1|1|7|5"},
        // Numbers: blanks anywhere ignored, trailing text ignored, halves to even.
        {"G| 2 |6 |4|3|1|1|1|7|1 6", true, "G|2|6|4|3|1|1|1|7|16"},
        {"G|2.5|3.5|4|3|1|1|1|7|5mm", true, "G|2|4|4|3|1|1|1|7|5"},
        {"G|1|6|4|3|1|1|1|7|5|extra", true, "G|1|6|4|3|1|1|1|7|5"},
        // Too big for 16 bits: out of range like any bad code, wherever it is.
        {"G|1|6|4|3|1|1|1|7|99999", false, "Unknown|1|6|4|3|1|1|1|7|5"},
        {"G|1|6|4|3|1|1|40000|7|5", false, "Unknown|1|6|4|3|1|1|1|7|5"},
        {"G|1e9|6|4|3|1|1|1|7|5", false, "Unknown|1|6|4|3|1|1|1|7|5"},
        // An empty name is a name.
        {"|1|6|4|3|1|1|1|7|5", true, "|1|6|4|3|1|1|1|7|5"},
    };
    for (const auto& c : cases) {
        DeviceState st;
        st.iMode = ModeRead;
        st.bSettingsChanged = true;
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(InitialiseState(st, text), c.taken) << c.text;
        EXPECT_EQ(DeviceSettings(st), QString::fromLatin1(c.back)) << c.text;
        EXPECT_EQ(st.iMode, ModeTest) << c.text;
        EXPECT_EQ(st.sWorking, text);
        EXPECT_TRUE(st.bSettingsChanged) << "only the dialog clears the flag";
    }
}

TEST(DeviceSettings, ScaleStringMeansWhatItSays) {
    DeviceState st;
    ASSERT_TRUE(InitialiseState(st, QStringLiteral("Scale|2|7|1|4|2|3|0|0|8")));
    EXPECT_EQ(st.sDeviceName, QStringLiteral("Scale"));
    EXPECT_EQ(PortNames()[st.iPort - 1], QStringLiteral("2"));
    EXPECT_EQ(BaudNames()[st.iBaud - 1], QStringLiteral("19200"));
    EXPECT_EQ(ParityNames()[st.iParity - 1], QStringLiteral("None"));
    EXPECT_EQ(DataBitsNames()[st.iDataBits - 1], QStringLiteral("8"));
    EXPECT_EQ(StopBitsNames()[st.iStopBits - 1], QStringLiteral("2"));
    EXPECT_EQ(FlowNames()[st.iFlow - 1], QStringLiteral("RTS/CTS"));
    EXPECT_FALSE(st.bRTS);
    EXPECT_EQ(st.iMaskStart, 0);
    EXPECT_EQ(st.iMaskLen, 8);

    EXPECT_EQ(LineSettingsText(st), QStringLiteral("19200,N,8,2"));
    const auto p = PortParametersOf(st);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->baudRate, 19200);
    EXPECT_EQ(p->parity, QSerialPort::NoParity);
    EXPECT_EQ(p->dataBits, QSerialPort::Data8);
    EXPECT_EQ(p->stopBits, QSerialPort::TwoStop);
    EXPECT_EQ(p->flow, QSerialPort::HardwareControl);
    EXPECT_FALSE(p->rts);
}

TEST(DeviceSettings, LineSettingsAndPortParameters) {
    DeviceState st;
    EXPECT_EQ(DeviceSettings(st), Defaults);
    EXPECT_EQ(LineSettingsText(st), QStringLiteral("9600,S,7,1"));
    const auto p = PortParametersOf(st);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->parity, QSerialPort::SpaceParity);
    EXPECT_EQ(p->flow, QSerialPort::NoFlowControl);
    EXPECT_TRUE(p->rts);

    st.iFlow = 2;
    EXPECT_EQ(PortParametersOf(st)->flow, QSerialPort::SoftwareControl);
    st.iBaud = 1;
    st.iParity = 3;
    st.iDataBits = 1;
    st.iStopBits = 2;
    EXPECT_EQ(LineSettingsText(st), QStringLiteral("300,E,5,2"));
    // A code outside its range adds nothing, and gives no port parameters.
    st.iBaud = 9;
    EXPECT_EQ(LineSettingsText(st), QStringLiteral("E,5,2"));
    EXPECT_FALSE(PortParametersOf(st));
    st.iBaud = 6;
    st.iFlow = 0;
    EXPECT_FALSE(PortParametersOf(st));
}

TEST(DeviceSettings, TheNameNeverCarriesTheSeparator) {
    DeviceState st;
    st.sDeviceName = QStringLiteral("Cali|per\r\n");
    EXPECT_EQ(DeviceSettings(st), QStringLiteral("Caliper|1|6|4|3|1|1|1|7|5"));
}

TEST(DeviceSettings, PopField) {
    QString rest = QStringLiteral("a||b");
    EXPECT_EQ(PopField(rest), QStringLiteral("a"));
    EXPECT_EQ(rest, QStringLiteral("|b"));
    EXPECT_EQ(PopField(rest), QString());
    EXPECT_EQ(PopField(rest), QStringLiteral("b"));
    EXPECT_TRUE(rest.isEmpty());
    EXPECT_EQ(PopField(rest), QString());
}
