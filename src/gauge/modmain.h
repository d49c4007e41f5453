#pragma once
// The gauge reader's device state, one set per process and shared by the
// reader object and its settings dialog, and everything derived from it
// without a window: the settings string that the program stores for us, the
// names of the codes shown in the dialog, and the serial-port parameters.
//
// The settings string holds ten fields separated by "|":
//   name|port|baud|parity|data bits|stop bits|flow|RTS|mask start|mask length
// with the codes of the tables below (RTS as 1 or 0); the defaults are
//   Unknown|1|6|4|3|1|1|1|7|5

#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace vx::kvcomm {

// What a received line is used for.
inline constexpr int16_t ModeTest = 1; // shown in the dialog's mask grid
inline constexpr int16_t ModeRead = 2; // raised as a reading

// The mask: its start is a column of the dialog's 40-column grid, and a
// reading is at most 16 characters long.
inline constexpr int MaskColumns = 40;
inline constexpr int MaxMaskLen = 16;

struct DeviceState {
    int16_t iMode = ModeTest;
    int16_t iPort = 1;      // 1 to 4
    int16_t iBaud = 6;      // 1 to 8, 9600
    int16_t iParity = 4;    // 1 to 4, space
    int16_t iDataBits = 3;  // 1 to 4, 7 bits
    int16_t iStopBits = 1;  // 1 to 2
    int16_t iFlow = 1;      // 1 to 3, none
    bool bRTS = true;
    int16_t iMaskStart = 7; // 0 to 39, counted from 0
    int16_t iMaskLen = 5;   // 1 to 16
    QString sDeviceName = QStringLiteral("Unknown");
    // A setting was changed in the dialog since it was shown.
    bool bSettingsChanged = false;
    // The working copy of the string the last Initialise took apart.
    QString sWorking;
};

// The device state of this process.
DeviceState& modMain();

// The names of the codes, code 1 first (index 0).
const QStringList& PortNames();
const QStringList& BaudNames();
const QStringList& ParityNames();
const QStringList& DataBitsNames();
const QStringList& StopBitsNames();
const QStringList& FlowNames();

// The text before the first "|"; the rest after that bar stays in `rest`.
// Without a bar the whole text, and `rest` becomes empty.
QString PopField(QString& rest);

// Takes a settings string apart into the state and sets the mode to test.
// An empty string, any code outside its range (a number too big for 16 bits
// included) or missing fields give all ten defaults, the name too.
// Returns whether the string was taken as it stands.
bool InitialiseState(DeviceState& state, const QString& settings);

// The settings string of the state, with the name cleaned as below.
QString DeviceSettings(const DeviceState& state);

// The name as it may be stored: without the field separator, and without
// control characters (a pasted line break would split the line of the
// program's settings file that holds the string).
QString CleanDeviceName(const QString& name);

// The line settings text, e.g. "9600,S,7,1"; a code outside its range adds
// nothing.
QString LineSettingsText(const DeviceState& state);

// What the serial port is set to.
struct PortParameters {
    qint32 baudRate = 9600;
    QSerialPort::Parity parity = QSerialPort::SpaceParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data7;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
    bool rts = true;
};

// The port parameters of the state; empty when a code lies outside its range.
std::optional<PortParameters> PortParametersOf(const DeviceState& state);

} // namespace vx::kvcomm
