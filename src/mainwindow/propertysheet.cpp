#include "mainwindow/propertysheet.h"

#include "frame/appstate.h"
#include "frame/factorused.h"
#include "frame/language.h"
#include "platform/texthelpers.h"
#include "platform/valuetext.h"

namespace vx {

namespace {

QString label(const char* key, const char* english) {
    return uiText(key, english) + QStringLiteral(": ");
}

QString counted(const QString& text, int n) {
    return text + QStringLiteral(" (") + QString::number(n) + QStringLiteral("):");
}

const QString Indent = QStringLiteral("   ");

} // namespace

std::vector<SheetLine> propertySheet(const QString& view, bool printed) {
    const AppState& a = app();
    std::vector<SheetLine> lines;
    const auto line = [&](const QString& l, const QString& v) { lines.push_back({l, v, false}); };
    const auto description = [&](const QString& desc) {
        line(label("Desc", "Description"), printed ? QStringLiteral(" ") : QString());
        lines.push_back({QString(), desc, true});
    };

    if (view == u"Problem") {
        const Problem& p = *app().ThisProblem();
        line(label("Name", "Name"), p.sName);
        description(p.sDesc);
    } else if (view == u"Factor" && a.CurFactor) {
        const Factor& f = *a.CurFactor;
        line(label("Name", "Name"), f.sName);
        line(label("Abbrev", "Abbreviation"), f.sAbbr);
        line(label("Desc", "Description"), f.sDesc);
        line(counted(Capitalise(uiText("levels", "levels")), f.levelCount()), {});
        for (const Level& l : f.Levels)
            line(Indent, f.settingText(l.sName) +
                             (l.sDesc.isEmpty() ? QString() : QStringLiteral(" - ") + l.sDesc));
        line(label("NoiseF", "Noise factor"), f.sIsNuisance());
        line(label("FacNum", "Numeric factor"), f.sIsNumeric());
        line(label("Used", "Used in studies"), FactorUsedText(f.sKey));
    } else if (view == u"RespVar" && a.CurRespVar) {
        const RespVar& v = *a.CurRespVar;
        line(label("Name", "Name"), v.sName);
        line(label("Abbrev", "Abbreviation"), v.sAbbr);
        line(label("Desc", "Description"), v.sDesc);
        line(label("Units", "Units"), v.sUnits);
        line(label("Target", "Target"), ValueToText(v.fTarget));
    } else if (view == u"Study" && a.CurStudy) {
        const Study& s = *a.CurStudy;
        line(label("Name", "Name"), s.sName);
        line(label("Reps", "Replications"), QString::number(s.iReps));
        line(label("DatOrder", "Run order"), s.sSequence());
        line(label("Design", "Design"), s.sDesignName);
        line(counted(uiText("Factors", "Factors"), s.Factors.count()), {});
        for (const auto& item : s.Factors)
            line(Indent, s.GetPFactorName(item->sText) + QStringLiteral(" - ") +
                             s.GetPFactorDesc(item->sText));
        line(counted(uiText("RVs", "Response variables"), s.StudyRespVars.count()), {});
        bool transformed = false;
        for (const auto& rv : s.StudyRespVars) {
            line(Indent, s.GetPRVName(rv->sKey) + QStringLiteral(" - ") + s.GetPRVDesc(rv->sKey));
            transformed = transformed || rv->iType > 0;
        }
        if (transformed) {
            line(label("Xforms", "Transformations"), {});
            for (const auto& rv : s.StudyRespVars)
                if (rv->iType > 0)
                    line(Indent, s.GetPRVName(rv->sKey) + QStringLiteral("* - ") + s.TransformText(*rv));
        }
        description(s.sDesc);
    }
    return lines;
}

} // namespace vx
