#pragma once
// "Configure Data Device": the dialog in which the user sets up the gauge's
// port, line parameters, RTS line, name and input mask. It owns the serial
// port and turns what arrives into lines: in test mode each line shows in
// the mask grid, one character per column, so the user can drag over the
// columns that hold the reading; in read mode the masked part of each line
// is raised as KVdevLineRead.
//
// Every change goes straight into the device state; Cancel puts back what
// the dialog found when it was shown.

#include "gauge/lineassembler.h"
#include "gauge/modmain.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSerialPort;

namespace vx::kvcomm {

class MaskGrid;

class frmKVdev : public QDialog {
    Q_OBJECT
public:
    explicit frmKVdev(QWidget* parent = nullptr);
    ~frmKVdev() override;

    // Asks before dropping changes; hides the dialog when nothing changed or
    // the user agrees. Cancel, Escape and the close box come here.
    void CancelDevice();
    // Puts the device state into the controls.
    void FillForm();
    // (Re)opens the port with the current settings in `mode`. False, after a
    // message, when the port could not be opened; it is closed then.
    bool OpenComPort(int16_t mode);
    void CloseComPort();
    // Puts back the state that the dialog was shown with.
    void RestoreSettings();

    // Shows the dialog modally for the device state as it stands now: that
    // state is what Cancel restores, and it counts as unchanged.
    int showModal();

    bool portOpen() const;

    QGroupBox* fra1;
    QLabel *lbl1, *lbl2, *lbl3, *lbl4, *lbl5, *lbl6, *lbl7, *lbl8;
    QComboBox *cboComPort, *cboBaudRate, *cboParity, *cboFlowControl, *cboStopBits, *cboDataBits;
    QCheckBox* chkRTS;
    QLineEdit* txtDevice;
    QPushButton *cmdTest, *cmdOk, *cmdCancel;
    MaskGrid* grdInputMask;
    QSerialPort* com1;

signals:
    // One reading (the masked part of a line), in read mode only.
    void KVdevLineRead(const QString& line);
    // The port of a reading went away and has been closed.
    void KVdevReadingLost();

public slots:
    void reject() override;

private:
    struct Snapshot {
        int16_t iPort, iBaud, iParity, iDataBits, iStopBits, iFlow;
        bool bRTS;
        int16_t iMaskStart, iMaskLen;
        QString sDeviceName;
        bool bSettingsChanged;
    };

    void buildControls();
    void wireControls();
    // A click in a combo box: its setting becomes the chosen entry.
    void comboClicked(int16_t DeviceState::*setting, int index);
    void rtsClicked(bool on);
    // Applies changed settings at once to an open port.
    void reopenIfOpen();
    void cmdTestClicked();
    void cmdOkClicked();
    bool testRunning() const;
    void endTest();
    void com1OnComm();
    void com1Error(int error);
    void ShowTestLine(const QString& line);

    Snapshot SavedSettings{};
    LineAssembler m_lines;
    // Counts openings and closings, so that bytes read before one are never
    // taken for the port as it is after it.
    quint64 m_portSession = 0;
    bool m_receiving = false;
    QString m_device; // the device file of the port last opened
    bool m_filling = false;
};

} // namespace vx::kvcomm
