/*
 * Joins the program's reader interface to the dialog that owns the port. Initialise fills the
 * device state that Configure lets the user change. Readings and a lost port come back as the
 * dialog's signals and go on to the caller's callbacks.
 */
#include "gauge/kvdevreader.h"

#include "gauge/frmkvdev.h"
#include "gauge/kvcommbox.h"
#include "gauge/modmain.h"

namespace vx::kvcomm {

KVdevReader::KVdevReader() = default;

KVdevReader::~KVdevReader() = default;

frmKVdev& KVdevReader::form() {
    if (!f) {
        f = std::make_unique<frmKVdev>();
        QObject::connect(f.get(), &frmKVdev::KVdevLineRead, f.get(), [this](const QString& line) {
            // Tested at each reading, so the caller may set or replace DataReady after the dialog
            // was made.
            if (!DataReady) return;
            try {
                DataReady(line);
            } catch (...) {
                // The caller's trouble with one reading stops no other.
            }
        });
        QObject::connect(f.get(), &frmKVdev::KVdevReadingLost, f.get(), [this] {
            if (!ReadingStopped) return;
            try {
                ReadingStopped();
            } catch (...) {
                // Nothing the caller does here may reach the port's notification.
            }
        });
    }
    return *f;
}

int KVdevReader::Initialise(const QString& settings) {
    InitialiseState(modMain(), settings);
    return 0;
}

QString KVdevReader::Configure(int32_t key) {
    if (key != DeviceKey) return {};
    QString result;
    Trapped([&] {
        frmKVdev& dialog = form();
        dialog.FillForm();
        dialog.showModal();
        DeviceState& st = modMain();
        if (st.bSettingsChanged) result = DeviceSettings(st);
        st.bSettingsChanged = false;
    });
    return result;
}

int KVdevReader::ReadData(int32_t key) {
    if (key != DeviceKey) return 0;
    bool open = false;
    // An exception trapped here leaves open false, so the result is 1, as for a refused port.
    Trapped([&] { open = form().OpenComPort(ModeRead); });
    return open ? 0 : 1;
}

void KVdevReader::StopReading() {
    // Without a dialog there is no port to close, so none is made here.
    if (f) Trapped([&] { f->CloseComPort(); });
}

} // namespace vx::kvcomm
