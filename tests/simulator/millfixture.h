/*
 * Points XDG_CONFIG_HOME at a temporary folder before resetting the mill, so that settings are
 * read and written there. HelpFile() names a folder inside it that a test must create itself.
 * Messages collect in a vector in the order they were raised, and tests clear it between steps.
 */
#pragma once
// A clean simulator for each test: fresh state, the settings file in a
// private configuration folder, and messages recorded instead of shown.

#include "simulator/modmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace mockmill::test {

struct Message {
    MsgIcon icon;
    QString title, text;
};

class MillTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        resetMill();
        HelpFile() = dir.filePath(QStringLiteral("help"));
        setMessageHandler([this](MsgIcon icon, const QString& title, const QString& text) {
            messages.push_back({icon, title, text});
        });
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be dropped before the fixture is
        // destroyed.
        setMessageHandler({});
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }

    QString iniPath() const { return dir.filePath(QStringLiteral("Mockmill.INI")); }
    void writeIni(const QByteArray& text) {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray readIni() const {
        QFile f(iniPath());
        // A file that cannot be opened reads as empty, so callers cannot tell it from an empty
        // one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList texts() const {
        QStringList out;
        for (const Message& m : messages)
            out << m.text;
        return out;
    }

    QTemporaryDir dir;
    QByteArray oldConfig;
    std::vector<Message> messages;
};

} // namespace mockmill::test
