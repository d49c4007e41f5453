#pragma once
// A pseudo-terminal pair standing in for a serial gauge: the code under test
// opens the slave by its path as it would a serial port, and the test writes
// the gauge's bytes to the master. The test keeps no slave open itself, so
// the master sees a hang-up exactly while nobody else has the port open.

#include <QByteArray>
#include <QString>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace vx::test {

class PtyPair {
public:
    PtyPair() {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0) return;
        if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
            ::close(m_master);
            m_master = -1;
            return;
        }
        char name[128] = {};
        if (ptsname_r(m_master, name, sizeof name) != 0) {
            ::close(m_master);
            m_master = -1;
            return;
        }
        m_slave = QString::fromLocal8Bit(name);
        // Until its slave has been open once, a master shows no hang-up.
        const int slave = ::open(name, O_RDWR | O_NOCTTY);
        if (slave >= 0) ::close(slave);
    }
    ~PtyPair() {
        if (m_master >= 0) ::close(m_master);
        if (m_holder >= 0) ::close(m_holder);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool valid() const { return m_master >= 0; }
    const QString& slavePath() const { return m_slave; }

    // What the gauge sends.
    bool write(const QByteArray& bytes) const {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_master, bytes.constData() + done, bytes.size() - done);
            if (n <= 0) return false;
            done += n;
        }
        return true;
    }

    // The gauge goes away, as a USB adapter pulled out. The slave keeps a
    // holder of ours until the pair goes, so the pty's number is not given to
    // another process before the code under test has closed the port: the
    // serial port's lock file is named after that number and goes only after
    // the port is closed, and a parallel test given the number meanwhile would
    // find its port locked. Closing the master hangs up every slave holder.
    void closeMaster() {
        if (m_master < 0) return;
        if (m_holder < 0) m_holder = ::open(m_slave.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ::close(m_master);
        m_master = -1;
    }

    // Whether some process holds the slave (the port) open.
    bool slaveOpen() const {
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, 0) < 0) return false;
        return !(p.revents & POLLHUP);
    }

private:
    int m_master = -1;
    int m_holder = -1;
    QString m_slave;
};

} // namespace vx::test
