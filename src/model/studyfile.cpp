// The study record of the document file.

#include "model/fileio.h"
#include "model/loadchecks.h"
#include "model/study.h"
#include "platform/specialvalues.h"

#include <algorithm>

namespace vx {

namespace {

// Limits of what a study can hold; a record outside them is damaged.
constexpr int kMaxReps = 30;
constexpr int kMaxStudyFactors = 52;
constexpr qsizetype kCellBytes = 4 + 1 + 2;

void writeTexts(FileIO& io, bool& ok, std::initializer_list<const QString*> texts) {
    for (const QString* t : texts) ok = ok && io.PutString(*t);
}

} // namespace

bool Study::fWrite(FileIO& io) const {
    bool ok = true;
    auto putInt = [&](int v) { ok = ok && v >= -32768 && v <= 32767 && io.PutInt(int16_t(v)); };
    auto putFloat = [&](float v) { ok = ok && io.PutFloat(v); };

    writeTexts(io, ok, {&sKey, &sName, &sDesc});
    putInt(iFlag);
    putInt(iReps);
    writeTexts(io, ok, {&sPartial});
    putInt(iSequence);
    writeTexts(io, ok, {&sMultiChart});

    putInt(Factors.count());
    for (const auto& item : Factors) writeTexts(io, ok, {&item->sText});
    putInt(StudyRespVars.count());
    for (const auto& rv : StudyRespVars) {
        writeTexts(io, ok, {&rv->sKey});
        putInt(rv->iType);
        putFloat(rv->fParam1);
        putFloat(rv->fParam2);
    }

    ok = ok && writeTo(io);

    writeTexts(io, ok, {&sDesignName});
    const int runs = sDesignName.isEmpty() ? 0 : iNumRuns;
    if (!sDesignName.isEmpty()) {
        putInt(iDesFlag);
        putInt(iNumRuns);
        putInt(Treatments.count());
        for (const auto& t : Treatments) writeTexts(io, ok, {&t->sTlist});
        putInt(Contrasts.count());
        for (const auto& c : Contrasts) {
            writeTexts(io, ok, {&c->sName, &c->sMain});
            putInt(c->iMain);
            writeTexts(io, ok, {&c->sLevels, &c->sAliases});
            ok = ok && io.PutBool(c->bPooled);
        }
    }

    // The stored value goes out as it is: an excluded cell keeps its value,
    // and its flag byte says it is excluded. A cell the array lacks is
    // written empty, so the block always has the size the reader expects.
    // The block is encoded straight into the file's buffer, run by run: at
    // some hundred thousand cells, a call per value was most of a save.
    const DataArray& cells = dataArray();
    const int m = StudyRespVars.count();
    if (ok && iReps > 0 && runs > 0 && m > 0) {
        char* out = io.putBlock(qsizetype(iReps) * runs * m * kCellBytes);
        ok = out != nullptr;
        for (int k = 1; k <= iReps && ok; ++k)
            for (int i = 1; i <= runs; ++i) {
                const DataCell* row = cells.contains(0, i, k) ? cells.row(i, k) : nullptr;
                const int have = row ? std::min(m, cells.rvCount()) : 0;
                const int16_t seq = have >= 1 ? row[1].seq : int16_t(i);
                for (int r = 1; r <= m; ++r, out += kCellBytes) {
                    FileIO::storeFloat(out, r <= have ? row[r].value : MissingValue);
                    out[4] = char(r <= have ? row[r].flags : 0);
                    FileIO::storeInt(out + 5, seq);
                }
            }
    }

    putInt(Notes.count());
    for (const auto& n : Notes) {
        putInt(n->iRep);
        putInt(n->iRun);
        writeTexts(io, ok, {&n->sText});
    }
    putInt(MyFactors.count());
    for (const auto& f : MyFactors) ok = ok && f->fWrite(io);
    putInt(MyRespVars.count());
    for (const auto& rv : MyRespVars) ok = ok && rv->fWrite(io);
    return ok;
}

bool Study::fRead(FileIO& io, QString* why) {
    bool ok = true;
    // The first thing found wrong, for the load's message.
    QString wrong;
    auto refuse = [&](const QString& reason) {
        ok = false;
        if (wrong.isEmpty()) wrong = reason;
    };
    auto done = [&](bool result) {
        if (!result && why) {
            if (io.overrun())
                *why = QStringLiteral("the file ends within %1: it is cut short").arg(StudyNamed(*this));
            else if (!wrong.isEmpty())
                *why = wrong;
            else
                *why = QStringLiteral("a text of %1 is damaged (its length is negative or runs "
                                      "past the end of the file)")
                           .arg(StudyNamed(*this));
        }
        return result;
    };
    auto text = [&](QString& f, bool tested) {
        f = io.GetString();
        if (tested && FileIO::isStringFailure(f)) ok = false;
    };
    // A count from 0 to hi; `what` names what is counted, for the message,
    // and hi is what a study can have or else what the rest of the file can hold.
    auto count = [&](int hi, const char* what, bool studyLimit = false) {
        const int n = io.GetInt();
        if (n >= 0 && n <= hi) return n;
        const QString has = QStringLiteral("%1 has %2 %3").arg(StudyNamed(*this)).arg(n).arg(QLatin1String(what));
        if (n < 0)
            refuse(has);
        else
            refuse(has + (studyLimit ? QStringLiteral(", more than a study can have")
                                     : QStringLiteral(", more than the rest of the file can hold")));
        return 0;
    };

    text(sKey, true);
    text(sName, true);
    text(sDesc, true);
    iFlag = io.GetInt();
    iReps = io.GetInt();
    text(sPartial, true);
    iSequence = io.GetInt();
    text(sMultiChart, true);
    if (!ok) return done(false);
    if (iReps < 1 || iReps > kMaxReps) {
        refuse(QStringLiteral("%1 has %2 replications; a study has 1 to %3")
                   .arg(StudyNamed(*this))
                   .arg(iReps)
                   .arg(kMaxReps));
        return done(false);
    }

    const int nF = count(kMaxStudyFactors, "factors", true);
    for (int j = 0; j < nF && ok; ++j) {
        auto item = std::make_shared<Item>();
        text(item->sText, true);
        Factors.add(item);
    }
    // Each response variable's entry takes at least 2 + 2 + 4 + 4 bytes.
    const int m = count(int(io.remaining() / 12), "response variables");
    for (int j = 0; j < m && ok; ++j) {
        auto rv = std::make_shared<StudyRespVar>();
        text(rv->sKey, true);
        rv->iType = io.GetInt();
        rv->fParam1 = io.GetFloat();
        rv->fParam2 = io.GetFloat();
        StudyRespVars.add(rv);
    }
    if (!ok) return done(false);

    if (!readFrom(io) || io.overrun()) {
        refuse(QStringLiteral("the analysis settings of %1 are damaged").arg(StudyNamed(*this)));
        return done(false);
    }

    lDesnPtr = io.fSeek();
    text(sDesignName, false);
    if (!sDesignName.isEmpty()) {
        iDesFlag = io.GetInt();
        iNumRuns = io.GetInt();
        if (iNumRuns < 0) {
            refuse(QStringLiteral("%1 has %2 runs").arg(StudyNamed(*this)).arg(iNumRuns));
            return done(false);
        }
        const int nT = count(int(io.remaining() / 2), "runs");
        for (int j = 0; j < nT && !io.overrun(); ++j) {
            auto t = std::make_shared<Treatment>();
            text(t->sTlist, false);
            Treatments.add(t);
        }
        // A contrast entry takes at least 4 * 2 + 2 + 1 bytes.
        const int nC = count(int(io.remaining() / 11), "contrasts");
        for (int j = 0; j < nC && !io.overrun(); ++j) {
            auto c = std::make_shared<Contrast>();
            text(c->sName, false);
            text(c->sMain, false);
            c->iMain = io.GetInt();
            text(c->sLevels, false);
            text(c->sAliases, false);
            c->bPooled = io.GetBool();
            Contrasts.add(c);
        }
    }
    if (!ok || io.overrun()) return done(false);

    lDataPtr = io.fSeek();
    const qsizetype cellCount = qsizetype(iReps) * iNumRuns * m;
    // Refused before anything is allocated for it: a block the file cannot hold.
    if (cellCount * kCellBytes > io.remaining()) {
        refuse(QStringLiteral("the file ends within the data of %1: it is cut short")
                   .arg(StudyNamed(*this)));
        return done(false);
    }
    SetDataArray();
    bDataFull = true;
    DataArray& cells = dataArray();
    const char* in = io.takeBlock(cellCount * kCellBytes);
    if (!in) return done(false);
    for (int k = 1; k <= iReps; ++k)
        for (int i = 1; i <= iNumRuns; ++i) {
            DataCell* row = cells.row(i, k);
            for (int r = 1; r <= m; ++r, in += kCellBytes) {
                DataCell& c = row[r];
                c.value = FileIO::loadFloat(in);
                c.flags = uint8_t(in[4]);
                // An excluded cell keeps its value in the file but reads as
                // no data, so it leaves the study short of full.
                if (c.value == MissingValue || (c.flags & DataExcluded)) bDataFull = false;
                // The run order lives in response column 1 and must name a run.
                if (r == 1) {
                    const int16_t seq = FileIO::loadInt(in + 5);
                    if (seq < 1 || seq > iNumRuns) refuse(RunOrderOutOfRange(*this, k, i, seq));
                    c.seq = seq;
                }
            }
        }

    // A note takes at least 2 + 2 + 2 bytes.
    const int nN = count(int(io.remaining() / 6), "notes");
    for (int j = 0; j < nN && !io.overrun(); ++j) {
        auto n = std::make_shared<Note>();
        n->iRep = io.GetInt();
        n->iRun = io.GetInt();
        text(n->sText, false);
        Notes.add(n);
    }
    const int nMF = count(int(io.remaining() / 12), "locked copies of factors");
    for (int j = 0; j < nMF && !io.overrun(); ++j) {
        auto f = std::make_shared<Factor>();
        if (!f->fRead(io))
            refuse(QStringLiteral("a locked copy of a factor of %1 is damaged").arg(StudyNamed(*this)));
        // A copy under a key already held is refused by the list and skipped.
        if (!MyFactors.contains(f->sKey)) MyFactors.add(f, f->sKey);
    }
    const int nMR = count(int(io.remaining() / 14), "locked copies of response variables");
    for (int j = 0; j < nMR && !io.overrun(); ++j) {
        auto rv = std::make_shared<RespVar>();
        if (!rv->fRead(io))
            refuse(QStringLiteral("a locked copy of a response variable of %1 is damaged")
                       .arg(StudyNamed(*this)));
        if (!MyRespVars.contains(rv->sKey)) MyRespVars.add(rv, rv->sKey);
    }
    return done(ok && !io.overrun());
}

} // namespace vx
