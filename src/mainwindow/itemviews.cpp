// The property sheets of the problem, a factor, a response variable and a
// study: labelled lines printed down the chart pane, a description below.

#include "frame/appstate.h"
#include "frame/factorused.h"
#include "platform/valuetext.h"
#include "platform/texthelpers.h"
#include "platform/msgbox.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "mainwindow/frmmain.h"
#include "platform/chartpane.h"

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

void frmMain::ShowProblem() {
    const Problem& p = *app().ThisProblem();
    ShowGraphView(QStringLiteral("Problem"), 0);
    DrawLabelValue(label("Name", "Name"), p.sName);
    DrawLabelValue(label("Desc", "Description"), {});
    DrawBigText(p.sDesc, 3);
    m_repaintPage = [this] { ShowProblem(); };
}

void frmMain::ShowFactor() {
    const auto f = app().CurFactor;
    if (!f) return;
    ShowGraphView(QStringLiteral("Factor"), 0);
    DrawLabelValue(label("Name", "Name"), f->sName);
    DrawLabelValue(label("Abbrev", "Abbreviation"), f->sAbbr);
    DrawLabelValue(label("Desc", "Description"), f->sDesc);
    DrawLabelValue(counted(Capitalise(uiText("levels", "levels")), f->levelCount()), {});
    for (const Level& l : f->Levels)
        DrawLabelValue(Indent,
                       l.sDesc.isEmpty() ? l.sName : l.sName + QStringLiteral(" - ") + l.sDesc);
    DrawLabelValue(label("NoiseF", "Noise factor"), f->sIsNuisance());
    DrawLabelValue(label("FacNum", "Numeric factor"), f->sIsNumeric());
    DrawLabelValue(label("Used", "Used in studies"), FactorUsedText(f->sKey));
    m_repaintPage = [this] { ShowFactor(); };
}

void frmMain::ShowRespVar() {
    const auto v = app().CurRespVar;
    if (!v) return;
    ShowGraphView(QStringLiteral("RespVar"), 0);
    DrawLabelValue(label("Name", "Name"), v->sName);
    DrawLabelValue(label("Abbrev", "Abbreviation"), v->sAbbr);
    DrawLabelValue(label("Desc", "Description"), v->sDesc);
    DrawLabelValue(label("Units", "Units"), v->sUnits);
    DrawLabelValue(label("Target", "Target"), ValueToText(v->fTarget));
    m_repaintPage = [this] { ShowRespVar(); };
}

void frmMain::ShowStudy() {
    Guarded(QStringLiteral("ShowStudy"), [&] {
        const auto s = app().CurStudy;
        if (!s) return;
        ShowGraphView(QStringLiteral("Study"), 0);
        DrawLabelValue(label("Name", "Name"), s->sName);
        DrawLabelValue(label("Reps", "Replications"), QString::number(s->iReps));
        DrawLabelValue(label("DatOrder", "Run order"), s->sSequence());
        DrawLabelValue(label("Design", "Design"), s->sDesignName);
        DrawLabelValue(counted(uiText("Factors", "Factors"), s->Factors.count()), {});
        int line = 6;
        for (const auto& item : s->Factors) {
            DrawLabelValue(Indent, s->GetPFactorName(item->sText) + QStringLiteral(" - ") +
                                       s->GetPFactorDesc(item->sText));
            ++line;
        }
        DrawLabelValue(counted(uiText("RVs", "Response variables"), s->StudyRespVars.count()), {});
        ++line;
        bool transformed = false;
        for (const auto& rv : s->StudyRespVars) {
            DrawLabelValue(Indent, s->GetPRVName(rv->sKey) + QStringLiteral(" - ") +
                                       s->GetPRVDesc(rv->sKey));
            transformed = transformed || rv->iType > 0;
            ++line;
        }
        if (transformed) {
            DrawLabelValue(label("Xforms", "Transformations"), {});
            ++line;
            for (const auto& rv : s->StudyRespVars) {
                if (rv->iType <= 0) continue;
                DrawLabelValue(Indent, s->GetPRVName(rv->sKey) + QStringLiteral("* - ") +
                                           s->TransformText(*rv));
                ++line;
            }
        }
        DrawLabelValue(label("Desc", "Description"), {});
        ++line;
        DrawBigText(s->sDesc, line);
        m_repaintPage = [this] { ShowStudy(); };
    });
}

void frmMain::DrawBigText(const QString& text, int line) {
    m_sheetTextLine = line;
    if (text.isEmpty()) return;
    QRect area = picMain->rect();
    area.setTop(area.top() + (line - 1) * picMain->textHeight());
    ChartPane::Painter p(*picMain);
    // Plain text: an "&" is itself, never a mnemonic.
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

} // namespace vx
