#pragma once
// The gauge reader object that the program creates: it hands the stored
// settings to the device state, shows the settings dialog, and starts and
// stops reading. Its dialog is made on first use and owns the port;
// releasing the reader closes the port.

#include "gauge/kvdev.h"

#include <memory>

namespace vx::kvcomm {

class frmKVdev;

class KVdevReader final : public KVdev {
public:
    KVdevReader();
    ~KVdevReader() override;

    int Initialise(const QString& settings) override;
    QString Configure(int32_t key) override;
    int ReadData(int32_t key) override;
    void StopReading() override;

    // The dialog, made when first needed.
    frmKVdev& form();
    // The dialog if it has been made.
    frmKVdev* formIfLoaded() const { return f.get(); }

private:
    std::unique_ptr<frmKVdev> f;
};

} // namespace vx::kvcomm
