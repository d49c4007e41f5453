// The text export of a document.

#include "model/exportfile.h"
#include "model/problem.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/valuetext.h"

#include <algorithm>
#include <vector>

namespace vx {

// Read in other programs, not by this one: UTF-8, as those read it.
bool ExportFile::line(const QString& text) {
    m_bytes += text.toUtf8() + "\r\n";
    return true;
}

bool Factor::Export(ExportFile& out, int n) const {
    if (!(out.line(QStringLiteral("  **Factor %1").arg(n)) &&
          out.line(QStringLiteral("    Name: ") + sName) &&
          out.line(QStringLiteral("    Abbreviation: ") + sAbbr) &&
          out.line(QStringLiteral("    Description: ") + sDesc) &&
          out.line(QStringLiteral("    Numeric: ") + sIsNumeric()) &&
          out.line(QStringLiteral("    Noise factor: ") + sIsNuisance()) &&
          out.line(QStringLiteral("    Number of levels: %1").arg(Levels.size()))))
        return false;
    for (size_t j = 0; j < Levels.size(); ++j)
        if (!out.line(QStringLiteral("      %1: ").arg(j + 1) + Levels[j].sName)) return false;
    return true;
}

bool RespVar::Export(ExportFile& out, int n) const {
    return out.line(QStringLiteral("  **Resp Var %1").arg(n)) &&
           out.line(QStringLiteral("    Name: ") + sName) &&
           out.line(QStringLiteral("    Abbreviation: ") + sAbbr) &&
           out.line(QStringLiteral("    Description: ") + sDesc) &&
           out.line(QStringLiteral("    Units: ") + sUnits) &&
           out.line(QStringLiteral("    Target: ") + ValueToStoredText(fTarget));
}

bool Study::Export(ExportFile& out, int n) const {
    try {
        QStringList factors;
        for (const auto& item : Factors) factors << GetPFactorName(item->sText);
        QStringList rvs;
        for (const auto& rv : StudyRespVars) rvs << GetPRVName(rv->sKey);
        if (!(out.line(QStringLiteral("  **Study %1").arg(n)) &&
              out.line(QStringLiteral("    Name: ") + sName) &&
              out.line(QStringLiteral("    Description: ") + sDesc) &&
              out.line(QStringLiteral("    Factors: ") + factors.join(QStringLiteral(", "))) &&
              out.line(QStringLiteral("    Response variables: ") + rvs.join(QStringLiteral(", "))) &&
              out.line(QStringLiteral("    Design: ") + sDesignName) &&
              out.line(QStringLiteral("    Number of runs: %1").arg(iNumRuns)) &&
              out.line(QStringLiteral("    Number of replications: %1").arg(iReps)) &&
              out.line(QStringLiteral("    Partial reflection: ") + sPartial) &&
              out.line(QStringLiteral("    Randomize run order: ") +
                       (iSequence == SequenceRandom ? QStringLiteral("Yes") : QStringLiteral("No"))) &&
              out.line(QStringLiteral("    Treatments: "))))
            return false;
        // Each column is as wide as its layout gives it, or wider where a text
        // of the column needs it, with a blank after the text: no field runs
        // into the next, and every row keeps the columns of the others.
        const auto fit = [](int width, const QString& text) { return std::max(width, int(text.size()) + 1); };
        const int F = Factors.count();
        std::vector<QStringList> levels(static_cast<size_t>(iNumRuns));
        int runWidth = 5;
        std::vector<int> levelWidths(size_t(F), 18);
        for (int i = 1; i <= iNumRuns; ++i) {
            runWidth = fit(runWidth, QString::number(i));
            for (int f = 1; f <= F; ++f) {
                levels[size_t(i - 1)] << GetTreatmentLevelName(f, i);
                levelWidths[size_t(f - 1)] = fit(levelWidths[size_t(f - 1)], levels[size_t(i - 1)].back());
            }
        }
        for (int i = 1; i <= iNumRuns; ++i) {
            QString row = QStringLiteral("    ") + ExportFile::left(QString::number(i), runWidth);
            for (int f = 1; f <= F; ++f)
                row += ExportFile::left(levels[size_t(i - 1)][f - 1], levelWidths[size_t(f - 1)]);
            if (!out.line(row)) return false;
        }
        if (!out.line(QStringLiteral("    Contrasts: "))) return false;
        int nameWidth = 6, factorWidth = 18, entryWidth = 7;
        std::vector<QString> factorOf;
        std::vector<QStringList> entries;
        for (const auto& c : Contrasts) {
            nameWidth = fit(nameWidth, c->sName);
            factorOf.push_back(c->iMain > 0 ? GetPFactorName(Factors.item(c->iMain)->sText) : QString());
            factorWidth = fit(factorWidth, factorOf.back());
            entries.emplace_back();
            for (int i = 1; i <= iNumRuns; ++i) {
                entries.back() << num::singleText(c->fGetLevel(i));
                entryWidth = fit(entryWidth, entries.back().back());
            }
        }
        for (int k = 0; k < Contrasts.count(); ++k) {
            QString row = QStringLiteral("    ") + ExportFile::left(Contrasts.item(k + 1)->sName, nameWidth) +
                          ExportFile::left(factorOf[size_t(k)], factorWidth);
            for (const QString& entry : entries[size_t(k)]) row += ExportFile::right(entry, entryWidth);
            if (!out.line(row)) return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool Problem::Export(const QString& path) const {
    ExportFile out(path);
    bool ok = true;
    try {
        // The file is named with why it cannot be written; an earlier export stays whole.
        const auto failed = [&] { return VxError(ErrFile, out.errorString() + QStringLiteral(": ") + path); };
        if (!out.open()) throw failed();
        auto line = [&](const QString& text) {
            if (!out.line(text)) throw VxError(ErrFile, out.errorString());
        };
        line(QStringLiteral("Problem name: ") + sName);
        line(QStringLiteral("Problem description: ") + sDesc);
        line(QStringLiteral("Number of factors: %1").arg(Factors.count()));
        int n = 0;
        for (const auto& f : Factors) ok = f->Export(out, ++n) && ok;
        line(QStringLiteral("Number of response variables: %1").arg(RespVars.count()));
        n = 0;
        for (const auto& rv : RespVars) ok = rv->Export(out, ++n) && ok;
        line(QStringLiteral("Number of studies: %1").arg(Studies.count()));
        n = 0;
        for (const auto& s : Studies) ok = s->Export(out, ++n) && ok;
        // A study that could not be written out leaves the earlier export whole.
        if (!ok) throw VxError(ErrFile, QStringLiteral("A study could not be exported: ") + path);
        if (!out.close()) throw failed();
    } catch (const std::exception& e) {
        ok = false;
        ReportError(e, QStringLiteral("Export"));
    }
    return ok;
}

} // namespace vx
