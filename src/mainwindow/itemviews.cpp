// The property sheets of the problem, a factor, a response variable and a
// study: labelled lines printed down the chart pane, a description below.

#include "frame/appstate.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/propertysheet.h"
#include "platform/chartpane.h"
#include "platform/msgbox.h"

namespace vx {

void frmMain::showSheet(const QString& view) {
    ShowGraphView(view, 0);
    const std::vector<SheetLine> lines = propertySheet(view, false);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text)
            DrawBigText(lines[i].value, static_cast<int>(i) + 1);
        else
            DrawLabelValue(lines[i].label, lines[i].value);
    }
    m_repaintPage = [this, view] { showSheet(view); };
}

void frmMain::ShowProblem() {
    showSheet(QStringLiteral("Problem"));
}

void frmMain::ShowFactor() {
    if (app().CurFactor) showSheet(QStringLiteral("Factor"));
}

void frmMain::ShowRespVar() {
    if (app().CurRespVar) showSheet(QStringLiteral("RespVar"));
}

void frmMain::ShowStudy() {
    Guarded(QStringLiteral("ShowStudy"), [&] {
        if (app().CurStudy) showSheet(QStringLiteral("Study"));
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
