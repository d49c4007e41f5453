// Problem::Save and Problem::Load: the whole document file.

#include "model/fileio.h"
#include "model/loadchecks.h"
#include "model/modelcontext.h"
#include "model/problem.h"
#include "platform/msgbox.h"

namespace vx {

namespace {

constexpr const char* kMagic = "VRXW";
constexpr int16_t kVersion = 100;

// The fewest bytes one record of each kind takes, to refuse counts that the
// rest of the file could not hold before anything is allocated for them.
constexpr qsizetype kMinRespVarBytes = 5 * 2 + 4;
constexpr qsizetype kMinFactorBytes = 4 * 2 + 2 + 2;

bool fitsCount(qsizetype count) { return count >= 0 && count <= FileIO::kMaxString; }

} // namespace

bool Problem::Save(const QString& path) const {
    FileIO& io = modelContext().documentIO();
    // What stops a save before the disk is asked.
    const QString tooLarge =
        QStringLiteral("the document holds more than its file can store (a list of more than "
                       "32767 entries or a text of more than 32767 characters)");
    try {
        if (!fitsCount(RespVars.count()) || !fitsCount(Factors.count()) ||
            !fitsCount(Studies.count())) {
            io.AbandonIO(tooLarge);
            return false;
        }
        if (!io.OpenIO(path, FileIO::Mode::Write)) return false;
        bool ok = io.PutString(QString::fromLatin1(kMagic)) && io.PutInt(kVersion) &&
                  io.PutInt(int16_t(RespVars.count())) && io.PutInt(int16_t(Factors.count())) &&
                  io.PutInt(int16_t(Studies.count())) && io.PutString(sName) &&
                  io.PutString(sDesc);
        for (const auto& rv : RespVars) ok = ok && rv->fWrite(io);
        for (const auto& f : Factors) ok = ok && f->fWrite(io);
        for (const auto& s : Studies) ok = ok && s->fWrite(io);
        if (!ok) {
            io.AbandonIO(tooLarge);
            return false;
        }
        return io.CloseIO();
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Save"));
        io.AbandonIO(QString::fromUtf8(e.what()));
        return false;
    }
}

QString Problem::SaveError() {
    return modelContext().documentIO().errorString();
}

bool Problem::Load(const QString& path, QString* why) {
    FileIO& io = modelContext().documentIO();
    QString message;
    auto fail = [&] {
        if (why) *why = message;
        else ErrorBox(message);
        io.AbandonIO();
        return false;
    };
    try {
        const bool opened = io.OpenIO(path, FileIO::Mode::Read);
        sPathFileName = path;
        // Said plainly: a folder, a pipe or a missing file is no damaged document.
        if (!opened) {
            message = QStringLiteral("This file cannot be opened: ") + io.errorString() + u'.';
            return fail();
        }

        message = QStringLiteral("This is not a valid .VRQ file!");
        if (io.GetString() != QLatin1String(kMagic)) return fail();

        const float version = static_cast<float>(io.GetInt()) / 100.0f;
        if (version > 1.0f) {
            message = QStringLiteral("File version is not recognised by this program");
            return fail();
        }
        if (version < 1.0f)
            InfoBox(QStringLiteral("This file was written by an earlier version of ") +
                    QString::fromLatin1(ProductTitle) + QStringLiteral("\r\n") +
                    QStringLiteral("When you save it, it will be converted to the current version"));

        const int16_t nRV = io.GetInt();
        const int16_t nF = io.GetInt();
        const int16_t nS = io.GetInt();

        message = QStringLiteral("Error reading problem parameters");
        sName = io.GetString();
        if (FileIO::isStringFailure(sName)) return fail();
        sDesc = io.GetString();
        if (FileIO::isStringFailure(sDesc)) return fail();

        // Why a record could not be read, after the section's message.
        const auto damaged = [&](const QString& record) {
            message += QStringLiteral(": ") +
                       (io.overrun() ? QStringLiteral("the file ends within %1: it is cut short").arg(record)
                                     : QStringLiteral("a text of %1 is damaged (its length is "
                                                      "negative or runs past the end of the file)")
                                           .arg(record));
            return fail();
        };
        const auto tooMany = [&](int n, const char* what) {
            message += QStringLiteral(": the file gives %1 %2, more than the rest of it can hold; it "
                                      "is cut short or damaged")
                           .arg(n)
                           .arg(QLatin1String(what));
            return fail();
        };
        // Two records under one key (letter case aside): the list would refuse the second.
        const auto keyTwice = [&](const QString& key, const QString& first, const QString& second) {
            message += QStringLiteral(": the key %1 is given both to %2 and to %3").arg(key, first, second);
            return fail();
        };
        // A record by its name, or by its place in the file when it has none.
        const auto record = [](const char* kind, const QString& name, int position) {
            return name.isEmpty() ? QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(position)
                                  : QStringLiteral("the %1 \"%2\"").arg(QLatin1String(kind), name);
        };

        message = QStringLiteral("Error reading Response Variables");
        if (nRV > 0 && io.remaining() < nRV * kMinRespVarBytes) return tooMany(nRV, "response variables");
        for (int i = 0; i < nRV; ++i) {
            auto rv = std::make_shared<RespVar>();
            if (!rv->fRead(io)) return damaged(QStringLiteral("response variable %1").arg(i + 1));
            if (RespVars.contains(rv->sKey))
                return keyTwice(rv->sKey,
                                record("response variable", RespVars.item(rv->sKey)->sName,
                                       RespVars.indexOf(rv->sKey)),
                                record("response variable", rv->sName, i + 1));
            RespVars.add(rv, rv->sKey);
        }

        message = QStringLiteral("Error reading factors");
        if (nF > 0 && io.remaining() < nF * kMinFactorBytes) return tooMany(nF, "factors");
        for (int i = 0; i < nF; ++i) {
            auto f = std::make_shared<Factor>();
            if (!f->fRead(io)) return damaged(QStringLiteral("factor %1").arg(i + 1));
            if (Factors.contains(f->sKey))
                return keyTwice(f->sKey,
                                record("factor", Factors.item(f->sKey)->sName, Factors.indexOf(f->sKey)),
                                record("factor", f->sName, i + 1));
            Factors.add(f, f->sKey);
        }

        message = QStringLiteral("Error reading studies");
        for (int i = 0; i < nS; ++i) {
            auto s = std::make_shared<Study>();
            QString wrong;
            if (!s->fRead(io, &wrong)) {
                message += QStringLiteral(": ") + wrong;
                return fail();
            }
            if (Studies.contains(s->sKey))
                return keyTwice(s->sKey, StudyNamed(*Studies.item(s->sKey)), StudyNamed(*s));
            // A study that contradicts itself or the problem is refused here,
            // not by each view that reads it.
            const QString contradiction = StudyContradiction(*s, *this);
            if (!contradiction.isEmpty()) {
                message += QStringLiteral(": ") + contradiction;
                return fail();
            }
            Studies.add(s, s->sKey);
        }
        io.CloseIO();
        return true;
    } catch (const std::exception& e) {
        if (why) *why = QString::fromUtf8(e.what());
        else ReportError(e, QStringLiteral("Load"));
        io.AbandonIO();
        return false;
    }
}

} // namespace vx
