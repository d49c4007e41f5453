#pragma once
// A reader whose port 1 is a pseudo-terminal, message boxes recorded and
// questions answered from a queue (No when none is queued), and the device
// state at its defaults.

#include "gauge/frmkvdev.h"
#include "gauge/kvcommbox.h"
#include "gauge/kvdevreader.h"
#include "gauge/modmain.h"
#include "gauge/portmap.h"
#include "support/ptypair.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vx::test {

struct RecordedBox {
    kvcomm::BoxKind kind;
    QString text;
};

class GaugeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.valid());
        kvcomm::modMain() = kvcomm::DeviceState{};
        mapPorts(pty.slavePath());
        kvcomm::setBoxHook([this](kvcomm::BoxKind kind, const QString& text) {
            boxes.push_back({kind, text});
            if (answers.empty()) return false;
            const bool yes = answers.front();
            answers.pop_front();
            return yes;
        });
        reader = std::make_unique<kvcomm::KVdevReader>();
        reader->DataReady = [this](const QString& line) { readings.push_back(line); };
    }

    void TearDown() override {
        reader.reset();
        kvcomm::setBoxHook({});
        QFile::remove(kvcomm::PortMapFile());
    }

    // Port 1 is the device `port1`; port 2 a device that does not exist.
    static void mapPorts(const QString& port1) {
        QDir().mkpath(QFileInfo(kvcomm::PortMapFile()).path());
        QFile f(kvcomm::PortMapFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Ports]\nPort1=" + port1.toUtf8() + "\nPort2=" + absentPort().toUtf8() + "\n");
    }

    // A device path of this process's own that does not exist. The serial
    // port locks a device through a lock file named after it, so one name for
    // every test run would have parallel runs find it locked, not missing.
    static QString absentPort() {
        return QFileInfo(kvcomm::PortMapFile()).absolutePath() + QStringLiteral("/no-such-gauge");
    }

    // Waits (letting events run) until `done` holds.
    static bool waitFor(const std::function<bool()>& done, int ms = 5000) {
        return QTest::qWaitFor(done, ms);
    }

    // Runs Configure, doing `inside` once the dialog shows; the result of Configure.
    QString configure(const std::function<void(kvcomm::frmKVdev&)>& inside) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<kvcomm::frmKVdev*>(QApplication::activeModalWidget());
            if (!d) return;
            seen = true;
            inside(*d);
            // A dialog that the steps left open is cancelled for good.
            if (d->isVisible()) {
                kvcomm::modMain().bSettingsChanged = false;
                d->CancelDevice();
            }
        });
        const QString result = reader->Configure(DeviceKey);
        EXPECT_TRUE(seen) << "the dialog did not show";
        return result;
    }

    PtyPair pty;
    std::unique_ptr<kvcomm::KVdevReader> reader;
    std::vector<QString> readings;
    std::vector<RecordedBox> boxes;
    std::deque<bool> answers;
};

} // namespace vx::test
