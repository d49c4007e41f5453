#include "gauge/frmkvdev.h"

#include "gauge/kvcommbox.h"
#include "gauge/maskgrid.h"
#include "gauge/portmap.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSerialPort>
#include <QValidator>
#include <QVBoxLayout>
#include <QWindow>

namespace vx::kvcomm {

namespace {

const QString StopCaption = QStringLiteral("Stop");
const QString TestCaption = QStringLiteral("&Test");

// The device name never holds the field separator of the settings string,
// whether it is typed or pasted.
class DeviceNameValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        const QString clean = CleanDeviceName(input);
        if (clean.size() != input.size()) {
            pos -= int(input.left(pos).size() - CleanDeviceName(input.left(pos)).size());
            input = clean;
        }
        return Acceptable;
    }
};

// Fills a combo box with its names and shows the name of `code`.
void fillCombo(QComboBox* box, const QStringList& names, int16_t code) {
    box->clear();
    box->addItems(names);
    if (code < 1 || code > names.size())
        throw Failure(QStringLiteral("Invalid property value (%1 = %2)")
                          .arg(box->objectName())
                          .arg(code));
    box->setCurrentIndex(code - 1);
}

// Resets a flag when the scope ends, however it ends.
struct FlagScope {
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
};

} // namespace

frmKVdev::frmKVdev(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmKVdev"));
    setWindowTitle(QStringLiteral("Configure Data Device"));
    buildControls();
    wireControls();
    adjustSize();
    // Centred on the screen.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

frmKVdev::~frmKVdev() {
    // Unloading closes the port.
    if (com1->isOpen()) com1->close();
}

void frmKVdev::buildControls() {
    auto label = [this](const char* name, const char* caption) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };

    fra1 = new QGroupBox(QStringLiteral("Connection"), this);
    fra1->setObjectName(QStringLiteral("fra1"));
    lbl1 = label("lbl1", "COM port:");
    cboComPort = combo("cboComPort");
    lbl2 = label("lbl2", "Baud Rate:");
    cboBaudRate = combo("cboBaudRate");
    lbl3 = label("lbl3", "Parity:");
    cboParity = combo("cboParity");
    lbl4 = label("lbl4", "Flow control:");
    cboFlowControl = combo("cboFlowControl");
    lbl5 = label("lbl5", "Stop bits:");
    cboStopBits = combo("cboStopBits");
    lbl6 = label("lbl6", "Data bits:");
    cboDataBits = combo("cboDataBits");
    chkRTS = new QCheckBox(QStringLiteral("RTS Enabled:"), this);
    chkRTS->setObjectName(QStringLiteral("chkRTS"));
    chkRTS->setLayoutDirection(Qt::RightToLeft); // the caption before the box

    auto* connection = new QGridLayout(fra1);
    connection->addWidget(lbl1, 0, 0);
    connection->addWidget(cboComPort, 0, 1);
    connection->addWidget(lbl5, 0, 3);
    connection->addWidget(cboStopBits, 0, 4);
    connection->addWidget(lbl2, 1, 0);
    connection->addWidget(cboBaudRate, 1, 1);
    connection->addWidget(lbl6, 1, 3);
    connection->addWidget(cboDataBits, 1, 4);
    connection->addWidget(lbl3, 2, 0);
    connection->addWidget(cboParity, 2, 1);
    connection->addWidget(chkRTS, 2, 3, 1, 2, Qt::AlignLeft);
    connection->addWidget(lbl4, 3, 0);
    connection->addWidget(cboFlowControl, 3, 1, 1, 2);
    connection->setColumnMinimumWidth(2, 12);
    connection->setColumnStretch(1, 1);
    connection->setColumnStretch(4, 1);

    lbl8 = label("lbl8", "Device name:");
    txtDevice = new QLineEdit(this);
    txtDevice->setObjectName(QStringLiteral("txtDevice"));
    txtDevice->setValidator(new DeviceNameValidator(txtDevice));
    lbl8->setBuddy(txtDevice);
    cmdTest = button("cmdTest", TestCaption);
    lbl7 = label("lbl7", "Input mask (point and drag to highlight desired input mask):");
    grdInputMask = new MaskGrid(MaskColumns, MaxMaskLen, this);
    grdInputMask->setObjectName(QStringLiteral("grdInputMask"));
    lbl7->setBuddy(grdInputMask);
    cmdOk = button("cmdOk", QStringLiteral("&OK"));
    cmdOk->setDefault(true);
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel"));

    com1 = new QSerialPort(this);
    com1->setObjectName(QStringLiteral("com1"));

    auto* test = new QHBoxLayout;
    test->addWidget(cmdTest);
    test->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(fra1);
    main->addWidget(lbl8);
    main->addWidget(txtDevice);
    main->addLayout(test);
    main->addWidget(lbl7);
    main->addWidget(grdInputMask);
    main->addLayout(buttons);
}

void frmKVdev::wireControls() {
    auto wireCombo = [this](QComboBox* box, int16_t DeviceState::*setting) {
        connect(box, &QComboBox::activated, this,
                [this, setting](int index) { comboClicked(setting, index); });
    };
    wireCombo(cboComPort, &DeviceState::iPort);
    wireCombo(cboBaudRate, &DeviceState::iBaud);
    wireCombo(cboParity, &DeviceState::iParity);
    wireCombo(cboFlowControl, &DeviceState::iFlow);
    wireCombo(cboStopBits, &DeviceState::iStopBits);
    wireCombo(cboDataBits, &DeviceState::iDataBits);
    connect(chkRTS, &QCheckBox::clicked, this, &frmKVdev::rtsClicked);
    connect(txtDevice, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_filling) return;
        DeviceState& st = modMain();
        st.bSettingsChanged = true;
        st.sDeviceName = CleanDeviceName(text);
    });
    connect(grdInputMask, &MaskGrid::maskChanged, this, [this](int start, int length) {
        if (m_filling) return;
        DeviceState& st = modMain();
        st.bSettingsChanged = true;
        st.iMaskStart = static_cast<int16_t>(start);
        st.iMaskLen = static_cast<int16_t>(length);
    });
    connect(cmdTest, &QPushButton::clicked, this, &frmKVdev::cmdTestClicked);
    connect(cmdOk, &QPushButton::clicked, this, &frmKVdev::cmdOkClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &frmKVdev::CancelDevice);
    connect(com1, &QSerialPort::readyRead, this, &frmKVdev::com1OnComm);
    connect(com1, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) { com1Error(e); });
}

// ---------------------------------------------------------------- filling

void frmKVdev::FillForm() {
    FlagScope filling(m_filling);
    Trapped([this] {
        const DeviceState& st = modMain();
        fillCombo(cboComPort, PortNames(), st.iPort);
        fillCombo(cboBaudRate, BaudNames(), st.iBaud);
        fillCombo(cboParity, ParityNames(), st.iParity);
        fillCombo(cboFlowControl, FlowNames(), st.iFlow);
        fillCombo(cboStopBits, StopBitsNames(), st.iStopBits);
        fillCombo(cboDataBits, DataBitsNames(), st.iDataBits);
        chkRTS->setChecked(st.bRTS);
        grdInputMask->selectMask(st.iMaskStart, st.iMaskLen);
        txtDevice->setText(st.sDeviceName);
    });
}

int frmKVdev::showModal() {
    DeviceState& st = modMain();
    st.bSettingsChanged = false;
    SavedSettings = Snapshot{st.iPort,     st.iBaud,      st.iParity,   st.iDataBits,
                             st.iStopBits, st.iFlow,      st.bRTS,      st.iMaskStart,
                             st.iMaskLen,  st.sDeviceName, st.bSettingsChanged};
    // The program's window stays beneath the dialog and is active again
    // after it: the dialog has no parent that Qt would hand activation back to.
    QPointer<QWidget> owner = QApplication::activeWindow();
    if (owner == this) owner = nullptr;
    if (owner) {
        winId();
        if (QWindow* w = windowHandle()) w->setTransientParent(owner->windowHandle());
    }
    txtDevice->setFocus();
    const int result = exec();
    if (owner) owner->activateWindow();
    return result;
}

void frmKVdev::RestoreSettings() {
    DeviceState& st = modMain();
    const Snapshot& s = SavedSettings;
    st.iPort = s.iPort;
    st.iBaud = s.iBaud;
    st.iParity = s.iParity;
    st.iDataBits = s.iDataBits;
    st.iStopBits = s.iStopBits;
    st.iFlow = s.iFlow;
    st.bRTS = s.bRTS;
    st.iMaskStart = s.iMaskStart;
    st.iMaskLen = s.iMaskLen;
    st.sDeviceName = s.sDeviceName;
    st.bSettingsChanged = s.bSettingsChanged;
}

// ---------------------------------------------------------------- changes

void frmKVdev::comboClicked(int16_t DeviceState::*setting, int index) {
    Trapped([&] {
        DeviceState& st = modMain();
        st.bSettingsChanged = true;
        st.*setting = static_cast<int16_t>(index + 1);
        reopenIfOpen();
    });
}

void frmKVdev::rtsClicked(bool on) {
    Trapped([&] {
        DeviceState& st = modMain();
        st.bSettingsChanged = true;
        st.bRTS = on;
        reopenIfOpen();
    });
}

void frmKVdev::reopenIfOpen() {
    if (!portOpen()) return;
    // A test whose port cannot be reopened has ended.
    if (!OpenComPort(modMain().iMode) && testRunning()) cmdTest->setText(TestCaption);
}

// ---------------------------------------------------------------- buttons

bool frmKVdev::testRunning() const { return cmdTest->text() == StopCaption; }

void frmKVdev::endTest() {
    if (!testRunning()) return;
    cmdTest->setText(TestCaption);
    CloseComPort();
}

void frmKVdev::cmdTestClicked() {
    Trapped([this] {
        if (!testRunning()) {
            cmdTest->setText(StopCaption);
            if (!OpenComPort(ModeTest)) cmdTest->setText(TestCaption);
        } else {
            cmdTest->setText(TestCaption);
            CloseComPort();
        }
    });
}

void frmKVdev::cmdOkClicked() {
    endTest();
    QDialog::accept();
}

void frmKVdev::CancelDevice() {
    DeviceState& st = modMain();
    if (st.bSettingsChanged) {
        if (!AskYesNo(QStringLiteral("Do you wish to CANCEL your changes?"))) return;
        endTest();
        RestoreSettings();
        st.bSettingsChanged = false;
    } else {
        endTest();
    }
    QDialog::reject();
}

void frmKVdev::reject() { CancelDevice(); }

// ---------------------------------------------------------------- the port

bool frmKVdev::portOpen() const { return com1->isOpen(); }

bool frmKVdev::OpenComPort(int16_t mode) {
    DeviceState& st = modMain();
    if (com1->isOpen()) com1->close();
    ++m_portSession;
    st.iMode = mode;
    m_lines.clear();
    QString failure;
    try {
        const QString device = PortDevice(st.iPort);
        if (device.isEmpty()) throw Failure(QStringLiteral("Invalid port number"));
        const auto p = PortParametersOf(st);
        if (!p) throw Failure(QStringLiteral("Invalid port settings (%1)").arg(LineSettingsText(st)));
        com1->setPortName(device);
        m_device = device;
        com1->setBaudRate(p->baudRate);
        com1->setParity(p->parity);
        com1->setDataBits(p->dataBits);
        com1->setStopBits(p->stopBits);
        com1->setFlowControl(p->flow);
        if (!com1->open(QIODevice::ReadWrite))
            throw Failure(QStringLiteral("Port %1 (%2) cannot be opened: %3")
                              .arg(st.iPort)
                              .arg(device, com1->errorString()));
        // A port without modem lines (a USB adapter without them, a
        // pseudo-terminal) or under hardware handshake cannot set RTS: the
        // port is open all the same.
        if (p->flow != QSerialPort::HardwareControl) com1->setRequestToSend(p->rts);
        // What arrived before the opening belongs to no line of ours.
        com1->clear(QSerialPort::Input);
        com1->clearError();
        return true;
    } catch (const Failure& f) {
        failure = f.description;
    }
    com1->clearError();
    if (com1->isOpen()) com1->close();
    ErrorMessage(failure);
    return false;
}

void frmKVdev::CloseComPort() {
    ++m_portSession;
    if (com1->isOpen()) com1->close();
}

void frmKVdev::com1OnComm() {
    // A box or a reading's handler that lets events run comes back here
    // while a line is being handled: the running call takes those bytes
    // too, after the ones before them.
    if (m_receiving) return;
    m_receiving = true;
    QPointer<frmKVdev> alive(this);
    Trapped([&] {
        while (com1->isOpen() && com1->bytesAvailable() > 0) {
            const quint64 session = m_portSession;
            const QByteArray bytes = com1->readAll();
            for (char byte : bytes) {
                const auto line = m_lines.take(byte);
                if (!line) continue;
                const DeviceState& st = modMain();
                if (st.iMode == ModeTest)
                    ShowTestLine(*line);
                else
                    emit KVdevLineRead(MaskedReading(*line, st.iMaskStart, st.iMaskLen));
                // The dialog was released, or the port closed or reopened
                // meanwhile: the rest of these bytes is of no use.
                if (!alive) return;
                if (session != m_portSession) break;
            }
        }
    });
    if (alive) m_receiving = false;
}

void frmKVdev::com1Error(int error) {
    // The device went away (a USB adapter pulled out, the other end of a
    // pseudo-terminal closed): the port is closed rather than polled for ever.
    if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError) ||
        !com1->isOpen())
        return;
    const QString device = m_device;
    const bool reading = modMain().iMode == ModeRead;
    CloseComPort();
    if (testRunning()) cmdTest->setText(TestCaption);
    ErrorMessage(QStringLiteral("The port was lost: %1 can no longer be read, so it has been closed.")
                     .arg(device));
    if (reading) emit KVdevReadingLost();
}

void frmKVdev::ShowTestLine(const QString& line) { grdInputMask->showLine(line); }

} // namespace vx::kvcomm
