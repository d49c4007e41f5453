// The chart page on the main window's pane: drawing it, the mouse on it (the
// text of a point, the selection rectangle, the zoom), and the annotation
// labels the user adds, drags and hides.

#include "analysis/chartsettings.h"
#include "analysisdialogs/frmtextlabel.h"
#include "charts/chartpage.h"
#include "charts/drawerrors.h"
#include "charts/imagecanvas.h"
#include "frame/appstate.h"
#include "platform/msgbox.h"
#include "mainwindow/frmmain.h"
#include "platform/bgrcolor.h"
#include "platform/chartpane.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace vx {

namespace {

// Rounds to the nearest whole pixel, so 12.6 gives 13; pointer positions come as fractions.
int32_t whole(qreal v) {
    return static_cast<int32_t>(qRound(v));
}

void colourLabel(QLabel* label) {
    const Settings& s = settings();
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colorFromBgr(s.LabelText));
    pal.setColor(QPalette::Window, colorFromBgr(s.LabelBackground));
    label->setPalette(pal);
    // Without the automatic fill the label would not paint the background colour set above.
    label->setAutoFillBackground(true);
}

// Tells by exclusion: a view name not listed here counts as a chart page, and a right click on it
// zooms. A new view without charts has to be added to the list.
bool showsChartPage(const QString& view) {
    return !view.isEmpty() && view != u"Study" && view != u"Problem" && view != u"Factor" &&
           view != u"RespVar";
}

} // namespace

void frmMain::wireChartCommands() {
    for (const char* key : {"UnZoom", "EraseLabels", "AddLabel"}) {
        // The lambda below keeps its own copy of the key, as it runs long after this loop has
        // ended.
        const QString k = QString::fromLatin1(key);
        wireCommand(toolButton(k), QStringLiteral("tbrMain"), [this, k] { ToolbarClick(k); });
        // The three buttons start disabled; RedrawCharts later sets UnZoom by the state of the
        // page.
        setCommandEnabled(toolButton(k), false);
    }
    connect(picMain, &ChartPane::mouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, const QPointF& p) {
                Guarded(QStringLiteral("picMain_MouseDown"), [&] { picMainMouseDown(b, m, p); });
            });
    connect(picMain, &ChartPane::mouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, const QPointF& p) {
                Guarded(QStringLiteral("picMain_MouseMove"), [&] { picMainMouseMove(p); });
            });
    connect(picMain, &ChartPane::mouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers m, const QPointF& p) {
                // What fails on the release is let go.
                try {
                    picMainMouseUp(m, p);
                } catch (const std::exception&) {
                }
            });
    // Lets the page have the label controls deleted when it erases its labels, so that none stays
    // behind without a label.
    chartPage().labelsErased = [this] { removeLabelControls(); };
}

// ---------------------------------------------------------------- drawing

void frmMain::RedrawCharts() {
    const int32_t w = picMain->width();
    int32_t h = picMain->height();
    picMain->cls();
    // The labels are drawn into the page; their controls go out of sight.
    for (QLabel* l : picMain->findChildren<QLabel*>(QStringLiteral("lblAnnotate")))
        l->hide();
    ChartPage& page = chartPage();
    // The page draws its labels in the font family of the template, which createLabelControl gives
    // the controls too, so a label keeps its typeface when the drawing replaces its control.
    page.LabelFontName = lblAnnotate->font().family();
    DrawErrors errors;
    picMain->paintImage([&](QImage& image) {
        ImageCanvas canvas(image);
        page.gphDrawAll(canvas, w, h, TargetScreen, chartStyleFromSettings(), errors);
    });
    setCommandEnabled(toolButton(QStringLiteral("UnZoom")), page.ChartsZoomed);

    // Faults are told once per page, and never from inside the drawing: the
    // box comes when the drawing is done.
    const QString report = errors.text();
    // A report is held back when both its text and the page serial are those of the last one told.
    // Redrawing page 7 with the same faults stays silent; the same faults on page 8 are told
    // again.
    if (report.isEmpty() || (report == m_drawReport && page.pageSerial() == m_drawReportPage))
        return;
    m_drawReport = report;
    m_drawReportPage = page.pageSerial();
    // A delay of 0 runs the box from the event loop, after this call has returned. The text is
    // copied into the lambda, and the timer is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [report] { ErrorBox(report); });
}

void frmMain::ZoomChart(float x, float y) {
    // Each step runs whatever the one before it did.
    const auto step = [](auto&& fn) {
        try {
            fn();
        } catch (const std::exception&) {
        }
    };
    // The toggle comes first because the other two steps read what it changed. RedrawCharts sets
    // the button as well, but after painting; the step between keeps the button right even when
    // the drawing fails.
    step([&] { chartPage().ToggleZoom(x, y); });
    step([&] { setCommandEnabled(toolButton(QStringLiteral("UnZoom")), chartPage().ChartsZoomed); });
    step([&] { RedrawCharts(); });
}

void frmMain::ToolsUnZoom() {
    // The button gives no pointer position, so a fixed point is passed to the same toggle that a
    // right click uses.
    Guarded(QStringLiteral("ToolsUnZoom"), [&] { ZoomChart(1.0f, 1.0f); });
}

void frmMain::ToolsEraseLabels() {
    Guarded(QStringLiteral("ToolsEraseLabels"), [&] {
        chartPage().EraseLabels();
        // The redraw depends on the lowest bit of LastChartTools: 5 redraws, 6 does not.
        if (LastChartTools & 1) RedrawCharts();
    });
}

void frmMain::ToolsAddLabel() {
    Guarded(QStringLiteral("ToolsAddLabel"), [&] {
        // The dialog's answer is read from DlgText, so it is emptied first; otherwise a text left
        // from before could be taken for a new one.
        app().DlgText.clear();
        {
            frmTextLabel dialog(this);
            dialog.exec();
        }
        const QString text = app().DlgText;
        if (text.isEmpty()) return;
        // The spaces on both sides become part of the caption and keep the text off the edges of
        // its coloured background.
        AnnotationLabel& l = chartPage().AddLabel(u' ' + text + u' ');
        QLabel* control = createLabelControl(l.index, l.caption, QPoint(16, 16));
        storeLabelPlace(control);
        control->show();
    });
}

// ---------------------------------------------------------------- the mouse

void frmMain::picMainMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                               const QPointF& pos) {
    const float x = static_cast<float>(pos.x());
    const float y = static_cast<float>(pos.y());
    // The right button ends here whether it zooms or not, so it never starts a selection.
    if (button == Qt::RightButton) {
        if (showsChartPage(app().CurView)) ZoomChart(x, y);
        return;
    }
    QString text;
    // Bit 2 of iChartTools allows the text of a point. An empty text, whether from this test or
    // from ChartClick, leads on to the selection below.
    if (iChartTools & 2) text = chartPage().ChartClick(x, y, modifiers & Qt::ControlModifier,
                                                       chartStyleFromSettings());
    if (!text.isEmpty()) {
        const Settings& s = settings();
        lblMsg->setText(text);
        lblMsg->setWordWrap(false);
        lblMsg->adjustSize();
        // A text wider than the pane wraps to its width; the whole text stays
        // 4 pixels inside the pane, above the pointer where there is room.
        const int room = picMain->width() - 8;
        // In a pane 300 wide the room is 292: a text of 420 is wrapped to 292 and then stands at
        // left 4.
        if (lblMsg->width() > room && room > 0) {
            lblMsg->setWordWrap(true);
            lblMsg->resize(room, lblMsg->heightForWidth(room));
        }
        int left = whole(pos.x()) - lblMsg->width() / 2;
        int top = whole(pos.y()) - lblMsg->height() - 4;
        // The lower limit is applied last, so in a pane too small for the text its top left corner
        // stays in sight. In a pane 300 wide, a text of 100 with the pointer at 280 would start at
        // 230 and is moved to 196.
        left = std::max(4, std::min(left, picMain->width() - lblMsg->width() - 4));
        top = std::max(4, std::min(top, picMain->height() - lblMsg->height() - 4));
        lblMsg->move(left, top);
        QPalette pal = lblMsg->palette();
        pal.setColor(QPalette::WindowText, colorFromBgr(s.LabelText));
        pal.setColor(QPalette::Window, colorFromBgr(s.LabelBackground));
        lblMsg->setPalette(pal);
        lblMsg->setAutoFillBackground(true);
        lblMsg->show();
        lblMsg->raise();
        return;
    }
    // Both corners start at the pointer; the moves shift the second one until the button goes up.
    iSelecting = 1;
    lSelX1 = lSelX2 = whole(pos.x());
    lSelY1 = lSelY2 = whole(pos.y());
    picMain->setRubberBand(QPoint(lSelX1, lSelY1), QPoint(lSelX2, lSelY2));
}

void frmMain::picMainMouseMove(const QPointF& pos) {
    picMain->setCursor(Qt::ArrowCursor);
    if (iSelecting != 1) return;
    lSelX2 = whole(pos.x());
    lSelY2 = whole(pos.y());
    picMain->setRubberBand(QPoint(lSelX1, lSelY1), QPoint(lSelX2, lSelY2));
}

void frmMain::picMainMouseUp(Qt::KeyboardModifiers modifiers, const QPointF& pos) {
    // Hiding keeps the text and the position, which the branch below needs to turn the message
    // into a label.
    lblMsg->hide();
    // Alt without Ctrl on release keeps the shown text as a label at the same place.
    if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) &&
        !lblMsg->text().isEmpty()) {
        AnnotationLabel& l = chartPage().AddLabel(lblMsg->text());
        QLabel* control = createLabelControl(l.index, l.caption, lblMsg->pos());
        storeLabelPlace(control);
        control->show();
    }
    // Cleared after that use, so a later release with Alt does not make the same label again.
    lblMsg->clear();
    if (iSelecting > 0) {
        lSelX2 = whole(pos.x());
        lSelY2 = whole(pos.y());
        // The band and the flag are reset before the page is called, so a failure there does not
        // leave the selection running.
        picMain->clearRubberBand();
        iSelecting = 0;
        // The corners are passed in the order of the drag, so the second may lie left of or above
        // the first.
        SelectionRect rect{lSelX1, lSelY1, lSelX2, lSelY2};
        if (chartPage().ApplySelectionRect(rect)) RedrawCharts();
    }
}

// ---------------------------------------------------------------- labels

QLabel* frmMain::annotationLabel(int index) const {
    const auto labels = picMain->findChildren<QLabel*>(QStringLiteral("lblAnnotate"));
    for (QLabel* l : labels)
        if (l->property("idx").toInt() == index) return l;
    return nullptr;
}

// The pane owns the new control. It comes back hidden: the callers store its place first and then
// show it.
QLabel* frmMain::createLabelControl(int index, const QString& caption, const QPoint& topLeft) {
    auto* l = new QLabel(caption, picMain);
    l->setObjectName(QStringLiteral("lblAnnotate"));
    l->setProperty("idx", index);
    // Plain text keeps a caption that contains tags as it was typed.
    l->setTextFormat(Qt::PlainText);
    l->setFont(lblAnnotate->font());
    colourLabel(l);
    l->adjustSize();
    l->move(topLeft);
    // The filter brings the label's mouse events to eventFilter, and from there to labelMouse.
    l->installEventFilter(this);
    return l;
}

// Takes the Tag from the control's present position and size, and keeps it in the page's label and
// on the control. It has to be called again after a move that is to last. Nothing happens when the
// page has no label of that index.
void frmMain::storeLabelPlace(QLabel* label) {
    AnnotationLabel* l = chartPage().label(label->property("idx").toInt());
    if (!l) return;
    l->Tag = chartPage().SetLabelTag(label->x(), label->y(), label->width(), label->height());
    label->setProperty("Tag", l->Tag);
}

// The drag pointer is cleared first, as it may point to a label deleted below. The loop runs over
// a list of its own, which the deletions do not change.
void frmMain::removeLabelControls() {
    // Element 0 is the template and stays.
    m_draggedLabel = nullptr;
    const auto labels = picMain->findChildren<QLabel*>(QStringLiteral("lblAnnotate"));
    for (QLabel* l : labels)
        if (l->property("idx").toInt() > 0) delete l;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && label->parent() == picMain && label->objectName() == u"lblAnnotate" &&
        label->property("idx").toInt() > 0) {
        // Stays false when labelMouse fails before it gives a result, so the event is not counted
        // as taken.
        bool taken = false;
        Guarded(QStringLiteral("lblAnnotate"), [&] { taken = labelMouse(label, event); });
        return taken;
    }
    return QMainWindow::eventFilter(watched, event);
}

// A label is dragged with any button and dropped where the button goes up:
// it keeps the offset between the pointer and its corner. A double click
// hides it, also from the drawn page.
bool frmMain::labelMouse(QLabel* label, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* e = static_cast<QMouseEvent*>(event);
        // The grab point is measured within the label. Grabbed at (5, 3) and moved until the
        // pointer is at (90, 60) on the pane, the label stands at (85, 57).
        iLabelGrabX = whole(e->position().x());
        iLabelGrabY = whole(e->position().y());
        m_draggedLabel = label;
        m_dragStart = label->pos();
        label->raise();
        return true;
    }
    case QEvent::MouseMove: {
        // Moves without a press on this same label are left to the label itself.
        if (m_draggedLabel != label) return false;
        const auto* e = static_cast<QMouseEvent*>(event);
        const QPoint at = label->mapTo(picMain, e->position().toPoint());
        label->move(at.x() - iLabelGrabX, at.y() - iLabelGrabY);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (m_draggedLabel != label) return false;
        m_draggedLabel = nullptr;
        const auto* e = static_cast<QMouseEvent*>(event);
        const QPoint at = label->mapTo(picMain, e->position().toPoint());
        // The pointer decides, not the label's edges, so a label may be dropped partly outside.
        // Its place is stored only on a drop inside; one that goes back still matches its old Tag.
        if (picMain->rect().contains(at)) {
            label->move(at.x() - iLabelGrabX, at.y() - iLabelGrabY);
            storeLabelPlace(label);
        } else {
            // Dropped off the pane: it goes back.
            label->move(m_dragStart);
        }
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // Ends a drag in progress, so the release that follows a double click neither moves the
        // label nor stores its place.
        m_draggedLabel = nullptr;
        label->hide();
        // The control is hidden, not deleted, and the page's label is marked, so the index of both
        // stays in use.
        if (AnnotationLabel* l = chartPage().label(label->property("idx").toInt())) l->hidden = true;
        return true;
    }
    default:
        return false;
    }
}

} // namespace vx
