/*
 * Translates between the stored settings string, the numeric codes in DeviceState and the values
 * QSerialPort takes. InitialiseState pops the fields off a string one at a time and checks the
 * codes before they replace the state, while DeviceSettings writes the same ten fields back in the
 * same order. LineSettingsText and PortParametersOf look codes up by position, so the tables must
 * keep the order of the matching lists of names.
 */
#include "gauge/modmain.h"

#include "platform/numtext.h"

#include <array>

namespace vx::kvcomm {

DeviceState& modMain() {
    static DeviceState state;
    return state;
}

const QStringList& PortNames() {
    static const QStringList names = {"1", "2", "3", "4"};
    return names;
}

const QStringList& BaudNames() {
    static const QStringList names = {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400"};
    return names;
}

const QStringList& ParityNames() {
    static const QStringList names = {"None", "Odd", "Even", "Space"};
    return names;
}

const QStringList& DataBitsNames() {
    static const QStringList names = {"5", "6", "7", "8"};
    return names;
}

const QStringList& StopBitsNames() {
    static const QStringList names = {"1", "2"};
    return names;
}

const QStringList& FlowNames() {
    static const QStringList names = {"None", "XON/XOFF", "RTS/CTS"};
    return names;
}

QString PopField(QString& rest) {
    // A leading bar gives an empty field: "|6|4" returns "" and leaves "6|4". Popping an empty
    // rest gives an empty field again, which is how missing fields come out.
    const qsizetype bar = rest.indexOf(u'|');
    if (bar < 0) {
        QString all = rest;
        rest.clear();
        return all;
    }
    QString field = rest.left(bar);
    rest.remove(0, bar + 1);
    return field;
}

namespace {

// A field's code: the number at its start, blanks anywhere in it ignored,
// 0 when there is none, rounded half to even. Empty when it does not fit
// 16 bits.
std::optional<int16_t> fieldCode(QString field) {
    field.remove(u' ');
    field.remove(u'\t');
    field.remove(u'\n');
    return num::toInt16(num::leadingNumber(field));
}

bool inRange(int16_t v, int lo, int hi) { return v >= lo && v <= hi; }

// A code's entry of a list of names (code 1 first), or empty.
template <typename T, std::size_t N>
std::optional<T> entry(const std::array<T, N>& list, int16_t code) {
    // The check comes first because code 0 would index element -1. In kBauds, code 6 gives element
    // 5, 9600.
    if (code < 1 || code > static_cast<int>(N)) return std::nullopt;
    return list[code - 1];
}

constexpr std::array<qint32, 8> kBauds = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400};
// QSerialPort's own parity values do not run in the order of the codes, so a plain cast from the
// code would pick the wrong one.
constexpr std::array<QSerialPort::Parity, 4> kParities = {
    QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity,
    QSerialPort::SpaceParity};
constexpr std::array<QSerialPort::DataBits, 4> kDataBits = {
    QSerialPort::Data5, QSerialPort::Data6, QSerialPort::Data7, QSerialPort::Data8};
constexpr std::array<QSerialPort::StopBits, 2> kStopBits = {QSerialPort::OneStop,
                                                            QSerialPort::TwoStop};
constexpr std::array<QSerialPort::FlowControl, 3> kFlows = {
    QSerialPort::NoFlowControl, QSerialPort::SoftwareControl, QSerialPort::HardwareControl};
constexpr std::array<char, 4> kParityLetters = {'N', 'O', 'E', 'S'};

} // namespace

bool InitialiseState(DeviceState& state, const QString& settings) {
    state.sWorking = settings;
    state.iMode = ModeTest;

    // The fields go into a copy, so a bad code found late leaves no half-read mix in the state.
    DeviceState parsed = state;
    bool valid = !settings.isEmpty();
    if (valid) {
        QString rest = settings;
        parsed.sDeviceName = PopField(rest);
        // Missing fields pop as empty text and become code 0. Since the last field, the mask
        // length, must be at least 1, a string with fewer than ten fields fails the range checks
        // below.
        std::array<int16_t, 9> codes{};
        for (int16_t& code : codes) {
            const auto c = fieldCode(PopField(rest));
            // A number too big for 16 bits is as far out of range as any.
            if (!c) valid = false;
            code = c.value_or(0);
        }
        parsed.iPort = codes[0];
        parsed.iBaud = codes[1];
        parsed.iParity = codes[2];
        parsed.iDataBits = codes[3];
        parsed.iStopBits = codes[4];
        parsed.iFlow = codes[5];
        // RTS has no range check: 1 is on, and any other code that fits 16 bits is off.
        parsed.bRTS = codes[6] == 1;
        parsed.iMaskStart = codes[7];
        parsed.iMaskLen = codes[8];
        valid = valid && inRange(parsed.iPort, 1, 4) && inRange(parsed.iBaud, 1, 8) &&
                inRange(parsed.iParity, 1, 4) && inRange(parsed.iDataBits, 1, 4) &&
                inRange(parsed.iStopBits, 1, 2) && inRange(parsed.iFlow, 1, 3) &&
                inRange(parsed.iMaskStart, 0, MaskColumns - 1) &&
                inRange(parsed.iMaskLen, 1, MaxMaskLen);
    }
    if (!valid) parsed = DeviceState{};
    parsed.sDeviceName = CleanDeviceName(parsed.sDeviceName);
    parsed.iMode = ModeTest;
    // The defaults above would clear this flag, so it is carried over from the caller's state.
    parsed.bSettingsChanged = state.bSettingsChanged;
    parsed.sWorking = settings;
    state = parsed;
    return valid;
}

QString CleanDeviceName(const QString& name) {
    QString clean;
    clean.reserve(name.size());
    for (QChar c : name)
        if (c != u'|' && c.unicode() >= 32) clean += c;
    return clean;
}

QString DeviceSettings(const DeviceState& s) {
    // A bar left in the name would move the codes one field along when InitialiseState reads the
    // string back.
    QString out = CleanDeviceName(s.sDeviceName);
    for (int v : {int(s.iPort), int(s.iBaud), int(s.iParity), int(s.iDataBits), int(s.iStopBits),
                  int(s.iFlow), s.bRTS ? 1 : 0, int(s.iMaskStart), int(s.iMaskLen)})
        out += u'|' + QString::number(v);
    return out;
}

QString LineSettingsText(const DeviceState& s) {
    QString text;
    if (auto b = entry(kBauds, s.iBaud)) text += QString::number(*b) + u',';
    if (auto p = entry(kParityLetters, s.iParity)) text += QChar::fromLatin1(*p) + u',';
    if (inRange(s.iDataBits, 1, 4)) text += QString::number(s.iDataBits + 4) + u',';
    // The stop bits code equals the number of bits. When it is out of range the text can end in a
    // comma, as in "9600,S,7,".
    if (inRange(s.iStopBits, 1, 2)) text += QString::number(s.iStopBits);
    return text;
}

std::optional<PortParameters> PortParametersOf(const DeviceState& s) {
    const auto baud = entry(kBauds, s.iBaud);
    const auto parity = entry(kParities, s.iParity);
    const auto dataBits = entry(kDataBits, s.iDataBits);
    const auto stopBits = entry(kStopBits, s.iStopBits);
    const auto flow = entry(kFlows, s.iFlow);
    // One code out of range rejects the whole set, so the dereferences below never meet an empty
    // optional.
    if (!baud || !parity || !dataBits || !stopBits || !flow) return std::nullopt;
    return PortParameters{*baud, *parity, *dataBits, *stopBits, *flow, s.bRTS};
}

} // namespace vx::kvcomm
