// The data grid: layout, loading, highlighting, editing and reading back.

#include "mainwindow/datagrid.h"
#include "mainwindow/cliptext.h"

#include "charts/namelayout.h"
#include "frame/appstate.h"
#include "platform/valuetext.h"
#include "platform/texthelpers.h"
#include "frame/helpers.h"
#include "platform/msgbox.h"
#include "frame/language.h"
#include "frame/storabletext.h"
#include "platform/specialvalues.h"
#include "model/study.h"
#include "platform/bgrcolor.h"
#include "platform/flexgrid.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"

#include <QApplication>
#include <QClipboard>
#include <QScopedValueRollback>

#include <algorithm>

namespace vx {

namespace {

constexpr int ColWidth = 800;
constexpr int RunColWidth = 600;
constexpr int NotesColWidth = 4000;
const Qt::Alignment LeftCentre = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment RightCentre = Qt::AlignRight | Qt::AlignVCenter;

QColor setting(int32_t bgr) { return colorFromBgr(bgr); }

QString repText(int p) { return uiText("Repn", "Rep #") + QString::number(p); }

// The background of an excluded cell: it reads as missing, and it takes a
// value typed into it as a new measurement.
const QColor ExcludedBack(150, 150, 150);

// The busy pointer while a layout is built, restored however it ends.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

// The dots that stand for what a shortened level leaves out.
const QString Dots = QStringLiteral("\u2026");

// A level of the column's levels shortened to a width: what it shares with
// the others at its start and its end left out before what tells it apart
// ("…Söhne 03" of "Lieferant Müller & Söhne 03", "…Süd Linie 3…" of
// "Walzstraße Süd Linie 3 – Ofen A"), in whole words where they fit, else
// in letters from where it parts from the level most alike. Nothing where
// the level is a number (its figures all count) or no such piece fits.
QString levelApart(const QString& text, const std::vector<QString>& levels, const QFont& font, int width) {
    if (isNameNumber(text)) return {};
    const QFontMetrics fm(font);
    // The pieces of the name layout mark what they leave out with "...".
    const QString three = QStringLiteral("...");
    const auto shown = [&](QString t) {
        if (t.startsWith(three)) t.replace(0, three.size(), Dots);
        if (t.endsWith(three)) t.replace(t.size() - three.size(), three.size(), Dots);
        return t;
    };
    const QString piece = tellingPiece(text, levels, {}, width, 0,
                                       [&](const QString& t, int32_t) { return fm.horizontalAdvance(shown(t)); });
    if (!piece.isEmpty()) return shown(piece);
    // Levels that part inside a word ("Charge-11-03-A", "Charge-11-03-B"):
    // from the first letter that tells it from the level most alike at its
    // start, as far on as fits, then as far back before it.
    const qsizetype n = text.size();
    qsizetype parts = 0;
    for (const QString& other : levels) {
        if (other == text) continue;
        qsizetype k = 0;
        while (k < n && k < other.size() && text[k] == other[k]) ++k;
        parts = std::max(parts, k);
    }
    parts = std::min(parts, n - 1);
    const auto form = [&](qsizetype from, qsizetype to) {
        return (from > 0 ? Dots : QString()) + text.mid(from, to - from) + (to < n ? Dots : QString());
    };
    const auto fits = [&](qsizetype from, qsizetype to) { return fm.horizontalAdvance(form(from, to)) <= width; };
    qsizetype to = n;
    while (to > parts + 1 && !fits(parts, to)) --to;
    if (!fits(parts, to)) return {};
    qsizetype from = parts;
    while (from > 0 && fits(from - 1, to)) --from;
    return form(from, to);
}

} // namespace

DataGrid::DataGrid(FlexGrid* grid, QObject* parent) : QObject(parent), m_grid(grid) {
    connect(grid, &FlexGrid::enterCell, this, &DataGrid::onEnterCell);
    connect(grid, &FlexGrid::beforeEdit, this, &DataGrid::onBeforeEdit);
    connect(grid, &FlexGrid::validateEdit, this, &DataGrid::onValidateEdit);
    connect(grid, &FlexGrid::afterEdit, this, &DataGrid::onAfterEdit);
    connect(grid, &FlexGrid::keyPressEdit, this, &DataGrid::onKeyPressEdit);
    connect(grid, &FlexGrid::keyDown, this, &DataGrid::onKeyDown);
    connect(grid, &FlexGrid::keyDownEdit, this,
            [this](int, int, int* key, Qt::KeyboardModifiers mods) { onKeyDown(key, mods); });
    connect(grid, &FlexGrid::gridFocusOut, this, &DataGrid::UnLoadDataGrid);
    // The notes go into the document as they are typed.
    keepStorable(grid, [this](int, int col) { return m_layout.isValid() && col == m_layout.notesCol(); });
}

bool DataGrid::dataViewShown() {
    return app().CurView == QLatin1String("Data");
}

void DataGrid::release() {
    m_study.reset();
    m_layout = GridLayout();
    m_freeRowRun.clear();
    m_freeRowWaiting.clear();
    m_shown.clear();
}

void DataGrid::selectQuietly(int row, int col) {
    const QScopedValueRollback quiet(m_quiet, m_quiet + 1);
    if (row >= 0 && col >= 0 && row < m_grid->rows() && col < m_grid->cols())
        m_grid->select(row, col);
}

// ---------------------------------------------------------------- layout

void DataGrid::FixUpDataGrid() {
    BusyPointer busy;
    m_study = app().CurStudy;
    m_layout = m_study ? GridLayout::of(*m_study, settings().GridMode) : GridLayout();
    m_freeRowRun.clear();
    m_freeRowWaiting.clear();
    m_shown.clear();
    Guarded(QStringLiteral("FixUpDataGrid"), [&] {
        if (!m_study) return;
        const GridLayout& g = m_layout;
        const FlexGrid::HeldUpdates held(*m_grid);
        if (m_grid->isEditing()) m_grid->cancelEdit();
        m_grid->clear();
        m_grid->setColor(GridColor::Back, setting(settings().DataGrid));
        m_grid->setMergeCells(true);
        // Long factor names and levels never crowd the responses out of
        // view: the frozen columns take at most half of it, cut names whole
        // under the mouse.
        m_grid->setFixedColsShare(0.5, ColWidth);
        // Nor do their names take the view's height: a heading row takes
        // three lines at most, a longer name whole under the mouse.
        m_grid->setWrapLinesMost(3);
        if (!g.isValid()) {
            selectQuietly(m_grid->row(), g.factorCount() + 1);
            return;
        }
        m_grid->setFixedRows(0);
        m_grid->setFixedCols(0);
        m_grid->setRows(g.rows());
        m_grid->setCols(g.cols());
        m_grid->setFixedRows(g.fixedRows());
        m_grid->setFixedCols(g.fixedCols());
        for (int c = 0; c < g.cols(); ++c) {
            m_grid->setColAlignment(c, LeftCentre);
            m_grid->setFixedAlignment(c, LeftCentre);
        }
        m_grid->setMergeRow(-1, false);
        m_grid->setMergeCol(-1, false);
        switch (g.kind()) {
        case GridLayout::Kind::GroupedByResponse: buildHorizontal(true); break;
        case GridLayout::Kind::SectionsRight: buildHorizontal(false); break;
        case GridLayout::Kind::FreeForm: buildFreeForm(); break;
        default: buildSectionsBeneath(); break;
        }
        widenToTexts();
        cutLevelsApart();
    });
    const bool locked = m_study && m_study->isLocked();
    m_grid->setEditable(m_study && !locked);
}

// The heading of a response column: the variable's abbreviation or name, with
// "*" on its transformed column.
QString DataGrid::columnName(int pos) const {
    const auto& p = m_layout.position(pos);
    QString name = m_study->GetPRVName2(m_study->StudyRespVars.item(p.rv)->sKey);
    if (p.transformed) name += QLatin1Char('*');
    return name;
}

// "Run" and the factor names in a heading row.
// The row breaks a long name onto lines where its column is held narrower
// than the name.
void DataGrid::writeRunHeading(int row) {
    m_grid->setRowWrap(row, true);
    m_grid->setText(row, 0, uiText("Run", "Run"));
    for (int f = 1; f <= m_layout.factorCount(); ++f)
        m_grid->setText(row, f, m_study->GetPFactorName2(m_study->Factors.item(f)->sText));
}

void DataGrid::setResponseAlignment(int col) {
    m_grid->setColAlignment(col, RightCentre);
    m_grid->setFixedAlignment(col, LeftCentre);
}

// The horizontal layouts and the free-form one: two heading rows, one row per run.
void DataGrid::buildHorizontal(bool grouped) {
    const GridLayout& g = m_layout;
    const Study& s = *m_study;
    const int F = g.factorCount(), R = g.repCount();
    m_grid->setMergeRow(0, true);
    m_grid->setRowData(0, 1);
    m_grid->setRowData(1, 1);
    if (grouped)
        for (int f = 1; f <= F; ++f)
            m_grid->setText(0, f, uiText("Treatments", "Treatments"));

    writeRunHeading(1);
    for (int p = 1; p <= R; ++p)
        for (int j = 1; j <= g.positionCount(); ++j) {
            const int col = g.colOf(j, p);
            const QString name = columnName(j);
            m_grid->setColData(col, g.colData(col));
            if (grouped) {
                m_grid->setText(0, col, name);
                m_grid->setText(1, col, repText(p));
            } else {
                m_grid->setText(0, col, repText(p));
                m_grid->setText(1, col, name);
            }
            setResponseAlignment(col);
        }
    m_grid->setText(1, g.notesCol(), uiText("Notes", "Notes"));

    for (int r = 1; r <= g.runRows(); ++r) {
        m_grid->setText(r + 1, 0, QString::number(r));
        if (r <= g.runCount())
            for (int f = 1; f <= F; ++f)
                m_grid->setText(r + 1, f, s.GetTreatmentLevelText(f, r));
    }
    m_grid->setColWidth(-1, ColWidth);
    m_grid->setColWidth(0, RunColWidth);
    m_grid->setColWidth(g.notesCol(), NotesColWidth);
    selectQuietly(1, g.isFreeForm() ? 1 : F + 1);
}

void DataGrid::buildFreeForm() {
    buildHorizontal(false);
}

void DataGrid::buildSectionsBeneath() {
    const GridLayout& g = m_layout;
    const Study& s = *m_study;
    const int F = g.factorCount(), N = g.runCount();
    const QColor grey(224, 224, 224);
    int row = 0;
    for (int p = 1; p <= g.repCount(); ++p) {
        m_grid->setRowData(row, 1);
        m_grid->setCellBackColor(CellRange(row, 0, row, g.cols() - 1), grey);
        m_grid->setMergeRow(row, true);
        m_grid->setText(CellRange(row, 0, row, F), repText(p));
        m_grid->setText(CellRange(row, F + 1, row, g.cols() - 1), uiText("Results", "Results"));
        ++row;
        m_grid->setRowData(row, 1);
        m_grid->setCellBackColor(CellRange(row, 0, row, g.cols() - 1), grey);
        writeRunHeading(row);
        for (int j = 1; j <= g.positionCount(); ++j) {
            const int col = g.colOf(j, p);
            m_grid->setColData(col, g.colData(col));
            m_grid->setText(row, col, columnName(j));
            m_grid->setColAlignment(col, RightCentre);
            m_grid->setCellAlignment(CellRange(row - 1, col, row, col), LeftCentre);
        }
        m_grid->setText(row, g.notesCol(), uiText("Notes", "Notes"));
        for (int r = 1; r <= N; ++r) {
            ++row;
            m_grid->setRowData(row, 0);
            m_grid->setText(row, 0, QString::number(r));
            // Every section repeats the first one's levels.
            for (int f = 1; f <= F; ++f)
                m_grid->setText(row, f,
                                p == 1 ? s.GetTreatmentLevelText(f, r)
                                       : m_grid->text(g.rowOf(r, 1), f));
        }
        ++row;
    }
    m_grid->setColWidth(-1, ColWidth);
    m_grid->setColWidth(0, RunColWidth);
    if (m_grid->rows() > 2) selectQuietly(2, F + 1);
}

// Every heading, level and value shows whole; the notes column keeps its
// width and shows what fits, as typed notes may run on.
void DataGrid::widenToTexts() {
    for (int c = 0; c < m_grid->cols(); ++c)
        if (c != m_layout.notesCol()) m_grid->widenColToText(c);
}

// Levels that share a long start are cut alike at their ends ("Lieferant
// Müller…" on every row): where a level is cut, it shows what tells it from
// its column's other levels instead, whole under the mouse. A free-form
// study's factor columns hold numbers, cut at their ends.
void DataGrid::cutLevelsApart() {
    if (m_layout.isFreeForm()) return;
    const Study& s = *m_study;
    for (int f = 1; f <= m_layout.factorCount() && f < m_grid->cols(); ++f) {
        std::vector<QString> levels;
        for (int r = 1; r <= m_layout.runCount(); ++r) {
            const QString level = s.GetTreatmentLevelText(f, r);
            if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
        }
        m_grid->setColTextCut(f, [levels](const QString& text, const QFont& font, int width) {
            return levelApart(text, levels, font, width);
        });
    }
}

void DataGrid::ToolsToggle() {
    FactorColumnsShown = !FactorColumnsShown;
    const int w = FactorColumnsShown ? ColWidth : 0;
    Guarded(QStringLiteral("ToolsToggle"), [&] {
        const int mode = settings().GridMode;
        if (mode < 0 || mode > 2) return;
        const int F = m_study ? m_study->Factors.count()
                              : (app().CurStudy ? app().CurStudy->Factors.count() : 0);
        for (int f = 1; f <= F && f < m_grid->cols(); ++f)
            m_grid->setColWidth(f, w);
        if (FactorColumnsShown) widenToTexts();
    });
}

// ---------------------------------------------------------------- loading

void DataGrid::writeCell(int row, int col, const QString& text, int flags, bool transformed) {
    const CellRange cell(row, col);
    m_grid->setCellForeColor(cell, (flags & DataExtrapolated) ? setting(settings().ExtrapolatedData)
                                                              : QColor(Qt::black));
    if (transformed)
        m_grid->setCellBackColor(cell, setting(settings().TransformedData));
    else if (flags & DataExcluded)
        m_grid->setCellBackColor(cell, ExcludedBack);
    else if (m_grid->cellBackColor(row, col) == ExcludedBack)
        m_grid->setCellBackColor(cell, QColor());
    m_grid->setText(row, col, text);
}

void DataGrid::showEntered(int row, int col, const QString& text) {
    if (!text.isEmpty() && m_grid->cellBackColor(row, col) == ExcludedBack)
        m_grid->setCellBackColor(CellRange(row, col), QColor());
}

void DataGrid::LoadDataGrid() {
    if (!m_study || !m_layout.isValid()) return;
    const int row = m_grid->row(), col = m_grid->col();
    if (m_grid->isEditing()) m_grid->cancelEdit();
    Guarded(QStringLiteral("LoadDataGrid"), [&] {
        const FlexGrid::HeldUpdates held(*m_grid);
        m_shown.clear();
        if (m_layout.isFreeForm()) {
            m_grid->clearScrollable();
            arrangeFreeForm();
            loadSettings();
        }
        loadValues();
        loadNotes();
        if (m_layout.isFreeForm()) loadPendingRows();
        widenToTexts();
    });
    selectQuietly(row, col);
}

int DataGrid::rowOfRun(int run, int rep) const {
    if (!m_layout.isFreeForm() || m_freeRowRun.empty()) return m_layout.rowOf(run, rep);
    const auto it = std::find(m_freeRowRun.begin() + 1, m_freeRowRun.end(), run);
    return run >= 1 && it != m_freeRowRun.end() ? int(it - m_freeRowRun.begin()) + 1 : -1;
}

// A free-form study's factor settings: its stored values, shown whole.
void DataGrid::loadSettings() {
    const Study& s = *m_study;
    const int N = std::min<int>(s.iNumRuns, m_layout.runRows());
    for (int r = 1; r <= N; ++r) {
        const int row = rowOfRun(r, 1);
        QString list = s.Treatments.item(r)->sTlist;
        for (int f = 1; f <= m_layout.factorCount(); ++f) {
            const QString stored = PopBarItem(list);
            const float x = TextToValue(stored);
            m_grid->setText(row, f, WholeValueText(x));
            keepShown(row, f, x, stored);
        }
    }
}

void DataGrid::loadValues() {
    const Study& s = *m_study;
    const GridLayout& g = m_layout;
    const bool freeForm = g.isFreeForm();
    const int N = std::min(g.runCount(), g.runRows());
    for (int p = 1; p <= g.repCount(); ++p)
        for (int r = 1; r <= N; ++r)
            for (int j = 1; j <= g.positionCount(); ++j) {
                const auto& pos = g.position(j);
                // Free-form runs are typed over freely: only exclusion shows.
                const int flags = s.GetFlag(pos.rv, r, p) & (freeForm ? DataExcluded : 0xFF);
                const int row = rowOfRun(r, p), col = g.colOf(j, p);
                if (pos.transformed) {
                    writeCell(row, col, FormatSF(s.GetDataXformed(pos.rv, r, p)), flags, true);
                } else {
                    const float x = s.GetData(pos.rv, r, p);
                    writeCell(row, col, WholeValueText(x), flags, false);
                    keepShown(row, col, x);
                }
            }
}

void DataGrid::loadNotes() {
    const Study& s = *m_study;
    const GridLayout& g = m_layout;
    const int nc = g.notesCol();
    if (!g.isFreeForm())
        for (int p = 1; p <= (g.isSectionsBeneath() ? g.repCount() : 1); ++p)
            for (int r = 1; r <= g.runCount(); ++r)
                m_grid->setText(g.rowOf(r, p), nc, QString());
    for (const auto& n : s.Notes) {
        if (n->iRun < 1 || n->iRun > g.runRows()) continue; // kept, but has no cell
        if (g.isSectionsBeneath()) {
            if (n->iRep < 1 || n->iRep > g.repCount()) continue;
            m_grid->setText(g.rowOf(n->iRun, n->iRep), nc, n->sText);
        } else if (g.isFreeForm() && n->iRep != 1) {
            continue; // the grid shows replication 1 only, and its notes are the grid's
        } else if (const int row = rowOfRun(n->iRun, 1); row > 0) {
            m_grid->setText(row, nc, n->sText);
        }
    }
}

void DataGrid::HighlightGridEntry(int run, int rep, bool highlight) {
    const QColor colour = setting(highlight ? settings().ANOVAHighlights : settings().DataGrid);
    Guarded(QStringLiteral("HighlightGridEntry"), [&] {
        if (!m_layout.isValid()) return;
        const int p = m_layout.isFreeForm() ? 1 : rep;
        for (int k = 1; k <= m_layout.rvCount(); ++k) {
            const int j = m_layout.rawPosition(k);
            const bool excluded = !highlight && m_study && run <= m_layout.runCount() &&
                                  (m_study->GetFlag(k, run, p) & DataExcluded);
            const int row = rowOfRun(run, p);
            if (row < 0) return;
            m_grid->setCellBackColor(CellRange(row, m_layout.colOf(j, p)),
                                     excluded ? ExcludedBack : colour);
        }
    });
}

void DataGrid::gaugeReading(const QString& reading) {
    if (!m_grid->hasGridFocus() || !m_grid->isEditable()) return;
    try {
        if (m_grid->isEditing())
            m_grid->setEditText(reading);
        else if (!m_grid->startEdit(reading))
            return;
        app().ThisProblem()->bChanged = true;
    } catch (...) {
        // A reading that cannot be placed is dropped.
    }
}

// ---------------------------------------------------------------- editing

void DataGrid::onEnterCell(int, int) {
    if (m_quiet || !m_grid->hasGridFocus() || m_grid->isEditing()) return;
    Guarded(QStringLiteral("EnterCell"), [&] { m_grid->startEdit(); });
}

bool DataGrid::cellExtrapolated(int row, int col) const {
    if (!m_study || m_layout.isFreeForm()) return false;
    const auto cell = m_layout.cellAt(row, col);
    if (!cell || cell->run > m_layout.runCount()) return false;
    try {
        const int rv = m_layout.position(cell->pos).rv;
        return m_study->GetFlag(rv, cell->run, cell->rep) & DataExtrapolated;
    } catch (...) {
        return false;
    }
}

void DataGrid::onBeforeEdit(int row, int col, bool* cancel) {
    try {
        if (m_grid->colData(col) > GridLayout::TransformedCode || cellExtrapolated(row, col)) {
            *cancel = true;
            return;
        }
        if (m_grid->rowData(row) > 0 || col < m_grid->fixedCols()) *cancel = true;
        m_tag = m_grid->text(row, col).trimmed();
    } catch (...) {
        *cancel = true;
    }
}

std::optional<QString> DataGrid::judgeEntry(const QString& text, QString* why) const {
    const auto refuse = [why](QString reason) -> std::optional<QString> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    const QString s = text.trimmed();
    if (s.isEmpty()) {
        if (settings().AllowMissing) return QString();
        return refuse(uiText("MNmsgr", "A data cell cannot be left empty while the preferences "
                                       "do not allow null entries."));
    }
    const MeasurementEntry entry = ReadMeasurement(s);
    if (entry.kind == MeasurementEntry::Kind::NotANumber) {
        QString reason = uiText("MNmsgp", "'%s' is not a number. The decimal point is %s; "
                                          "thousands separators are not allowed.");
        ReplacePercentS(reason, s);
        const QChar point = num::userDecimalPoint();
        ReplacePercentS(reason, point == u'.' ? QStringLiteral("'.'")
                                              : u'\'' + point + QStringLiteral("' or '.'"));
        return refuse(reason);
    }
    if (!entry.isNumber())
        return refuse(FormatPercentS(uiText("MNmsgq", "%s is out of range: a value must be "
                                                      "smaller than 999999500 in size."),
                                     s));
    // Shown whole, the text reads back as the very single that was typed.
    return WholeValueText(entry.value);
}

void DataGrid::onValidateEdit(int, int col, bool*) {
    m_accepted = false;
    if (col == m_grid->cols() - 1) return; // notes are free text
    QString why;
    const bool judged = Guarded(QStringLiteral("ValidateEdit"), [&] {
        const QString typed = m_grid->editText();
        if (typed.trimmed() == m_tag) {
            m_grid->setEditText(m_tag);
            return;
        }
        const auto stored = judgeEntry(typed, &why);
        if (!stored) {
            QApplication::beep();
            m_grid->setEditText(m_tag);
            return;
        }
        m_grid->setEditText(*stored);
        m_accepted = true;
    });
    // An entry that could not be judged is not taken.
    if (!judged) {
        m_accepted = false;
        m_grid->setEditText(m_tag);
    }
    // The old value comes back, and the user learns why.
    if (!why.isEmpty()) ErrorBox(why);
}

void DataGrid::updatePartner(int row, int col, const QString& text) {
    if (!m_study) return;
    const int c = m_layout.pairedTransformedCol(col);
    if (c < 0) return;
    float y = TextToValue(text);
    m_study->TransformByRV(y, m_grid->colData(col));
    m_grid->setText(row, c, FormatSF(y));
}

void DataGrid::keepShown(int row, int col, float value, const QString& stored) {
    m_shown.keep({row, col}, m_grid->text(row, col), value, stored);
}

float DataGrid::cellValue(int row, int col) const {
    return m_shown.value({row, col}, m_grid->text(row, col));
}

QString DataGrid::settingText(int row, int col) const {
    return m_shown.storedText({row, col}, m_grid->text(row, col));
}

void DataGrid::entered(int row, int col) {
    // A typed entry is what the cell now holds, even where it reads as before.
    m_shown.forget({row, col});
    const QString text = m_grid->text(row, col);
    updatePartner(row, col, text);
    showEntered(row, col, text);
    // Every entry shows whole, and so does its transformed partner.
    m_grid->widenColToText(col, row, row);
    if (const int c = m_layout.pairedTransformedCol(col); c >= 0) m_grid->widenColToText(c, row, row);
}

void DataGrid::onAfterEdit(int row, int col) {
    if (col == m_grid->cols() - 1) {
        app().ThisProblem()->bChanged = true;
        return;
    }
    if (!m_accepted) return;
    m_accepted = false;
    app().ThisProblem()->bChanged = true;
    Guarded(QStringLiteral("AfterEdit"), [&] { entered(row, col); });
}

void DataGrid::onKeyPressEdit(int row, int col, int* keyAscii) {
    if (*keyAscii != 13 || !dataViewShown()) return;
    *keyAscii = 0;
    Guarded(QStringLiteral("KeyPressEdit"), [&] {
        if (!m_grid->finishEdit()) return;
        // The first of two moves is a step on the way: it starts no edit.
        const auto quietly = [this](auto&& move) {
            const QScopedValueRollback quiet(m_quiet, m_quiet + 1);
            move();
        };
        if (settings().Navigation != 0) {
            if (col < m_grid->cols() - 1) {
                m_grid->moveCurrent(0, 1);
            } else {
                quietly([&] { m_grid->moveTo(row, m_grid->fixedCols()); });
                m_grid->moveCurrent(1, 0);
            }
        } else {
            if (row < m_grid->rows() - 1) {
                m_grid->moveCurrent(1, 0);
            } else {
                quietly([&] { m_grid->moveCurrent(-m_grid->pageRows(), 0); });
                m_grid->moveCurrent(0, 1);
            }
        }
        if (!m_grid->isEditing() && m_grid->hasGridFocus()) m_grid->startEdit();
    });
}

void DataGrid::onKeyDown(int* key, Qt::KeyboardModifiers modifiers) {
    if (!dataViewShown()) return;
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    if (*key == Qt::Key_C && mods == Qt::ControlModifier) {
        *key = 0;
        EditCopy();
        return;
    }
    // The paste keys put a block of fields (tabs or several lines, as other
    // programs and Mockmill copy them) into the grid from the current cell
    // on, as Paste to cursor does, instead of into one cell's editor, which
    // could not take them. A single value goes into the editor as typed.
    const bool pasteKey = (*key == Qt::Key_V && mods == Qt::ControlModifier) ||
                          (*key == Qt::Key_Insert && mods == Qt::ShiftModifier);
    if (!pasteKey) return;
    const QString text = QGuiApplication::clipboard()->text();
    const bool block = text.contains(u'\t') || splitClipText(text).size() > 1;
    if (m_grid->isEditing() && !block) return;
    *key = 0;
    EditPasteToCursor();
}

// ---------------------------------------------------------------- reading back

bool DataGrid::isBoundAndCurrent() const {
    if (!m_study || !m_layout.isValid() || !dataViewShown()) return false;
    // A study whose shape changed since the layout cannot take the grid back.
    const GridLayout now = GridLayout::of(*m_study, m_layout.isFreeForm() ? 0 : int(m_layout.kind()) - 1);
    return now == m_layout && m_grid->rows() == m_layout.rows() &&
           m_grid->cols() == m_layout.cols() && m_study->hasDataArray();
}

void DataGrid::UnLoadDataGrid() {
    if (!isBoundAndCurrent()) return;
    // A value still in the editor belongs to the grid too.
    if (m_grid->isEditing() && !m_grid->finishEdit()) m_grid->cancelEdit();
    Study& s = *m_study;
    const auto step = [](auto&& fn) { Guarded(QStringLiteral("UnLoadDataGrid"), fn); };
    if (m_layout.isFreeForm()) {
        step([&] { unloadFreeForm(s); });
        return;
    }
    step([&] { unloadNotes(s); });
    s.bDataFull = true;
    step([&] { unloadStructured(s); });
}

void DataGrid::unloadStructured(Study& s) {
    const GridLayout& g = m_layout;
    for (int p = 1; p <= g.repCount(); ++p)
        for (int r = 1; r <= g.runCount(); ++r)
            for (int k = 1; k <= g.rvCount(); ++k) {
                const int col = g.colOf(g.rawPosition(k), p);
                s.enterMeasurement(k, r, p, cellValue(g.rowOf(r, p), col));
            }
}

// Every replication's note of a run stays: in the sections-beneath layout
// each has its own cell; in the horizontal layouts the run's one cell shows,
// and gives back, the run's last note, and the notes of the other
// replications are kept as they are.
void DataGrid::unloadNotes(Study& s) {
    const GridLayout& g = m_layout;
    const int nc = g.notesCol();
    std::vector<std::shared_ptr<Note>> kept;
    std::vector<std::shared_ptr<Note>> fromGrid;
    const auto note = [](int run, int rep, const QString& text) {
        auto n = std::make_shared<Note>();
        n->iRun = int16_t(run);
        n->iRep = int16_t(rep);
        n->sText = text;
        return n;
    };
    if (g.isSectionsBeneath()) {
        for (const auto& n : s.Notes)
            if (n->iRun < 1 || n->iRun > g.runCount() || n->iRep < 1 || n->iRep > g.repCount())
                kept.push_back(n);
        for (int p = 1; p <= g.repCount(); ++p)
            for (int r = 1; r <= g.runCount(); ++r) {
                const QString t = m_grid->text(g.rowOf(r, p), nc);
                if (!t.isEmpty()) fromGrid.push_back(note(r, p, t));
            }
    } else {
        std::vector<int> shownRep(g.runCount() + 1, 1);
        for (const auto& n : s.Notes)
            if (n->iRun >= 1 && n->iRun <= g.runCount()) shownRep[n->iRun] = n->iRep;
        for (const auto& n : s.Notes)
            if (n->iRun < 1 || n->iRun > g.runCount() || n->iRep != shownRep[n->iRun])
                kept.push_back(n);
        for (int r = 1; r <= g.runCount(); ++r) {
            const QString t = m_grid->text(r + 1, nc);
            if (!t.isEmpty()) fromGrid.push_back(note(r, shownRep[r], t));
        }
    }
    s.ZapNotes();
    for (const auto& n : kept)
        s.Notes.add(n);
    for (const auto& n : fromGrid)
        s.Notes.add(n);
}

int DataGrid::freeFormRun(int r) const {
    // Before the grid was first filled its rows are the runs in order.
    int run = r;
    if (!m_freeRowRun.empty()) run = r >= 0 && r < int(m_freeRowRun.size()) ? m_freeRowRun[r] : 0;
    return m_study && run <= m_study->iNumRuns ? run : 0;
}

// A run's settings are numbers: an empty cell, text, "MAX" or "MIN" is none.
bool DataGrid::factorSettingsComplete(int row) const {
    for (int f = 1; f <= m_layout.factorCount(); ++f) {
        const float x = TextToValue(m_grid->text(row, f));
        if (!(x > InvalidValue && x < 1e9f)) return false;
    }
    return true;
}

// A free-form study's runs are the grid rows whose factor settings are all
// numbers, in grid order; a missing response is a missing observation of the
// run. A run keeps what only the study holds (its other replications, its
// flags, its other notes); its run order stays while the runs do. A row with
// something typed but a setting missing is no run: it stays in the grid, at
// its place among the runs, and comes back with the study's grid, until it
// is completed.
void DataGrid::unloadFreeForm(Study& s) {
    const FreeFormRows rows = freeFormRows();
    const auto waiting = waitingRuns(s, rows.incomplete);

    std::vector<int> oldRun; // the study run each new run was, 0 for a new one
    bool sameRuns = int(rows.used.size()) == s.iNumRuns;
    for (int r : rows.used) {
        oldRun.push_back(freeFormRun(r));
        sameRuns = sameRuns && oldRun.back() == int(oldRun.size());
    }
    std::vector<std::shared_ptr<Note>> oldNotes;
    for (const auto& n : s.Notes)
        oldNotes.push_back(n);
    rebuildFreeFormRuns(s, rows.used, oldRun, sameRuns);
    rebuildFreeFormNotes(s, rows.used, oldRun, oldNotes);

    const int runRows = m_layout.runRows();
    m_freeRowRun.assign(runRows + 1, 0);
    for (int i = 1; i <= int(rows.used.size()); ++i)
        m_freeRowRun[rows.used[i - 1]] = i;
    m_freeRowWaiting.assign(runRows + 1, nullptr);
    for (size_t j = 0; j < rows.incomplete.size(); ++j)
        m_freeRowWaiting[size_t(rows.incomplete[j])] = waiting[j];
    // Runs that came, went or moved are a change of the document, whatever
    // brought it about: a save is asked for before the program ends.
    if (!sameRuns && app().ThisProblem()->Studies.contains(s.sKey) &&
        app().ThisProblem()->Studies.item(s.sKey).get() == &s)
        app().ThisProblem()->bChanged = true;
    keepPendingRows(s, rows.incomplete, waiting);
    // The grid now holds the study's new number of runs.
    m_layout = GridLayout::of(s, 0);
}

DataGrid::FreeFormRows DataGrid::freeFormRows() const {
    const GridLayout& g = m_layout;
    FreeFormRows rows;
    for (int r = 1; r <= g.runRows(); ++r) {
        const int row = r + 1;
        bool any = !m_grid->text(row, g.notesCol()).trimmed().isEmpty();
        for (int f = 1; f <= g.factorCount() && !any; ++f)
            any = !m_grid->text(row, f).trimmed().isEmpty();
        for (int k = 1; k <= g.rvCount() && !any; ++k)
            any = !m_grid->text(row, g.colOf(g.rawPosition(k), 1)).trimmed().isEmpty();
        if (any) (factorSettingsComplete(row) ? rows.used : rows.incomplete).push_back(r);
    }
    return rows;
}

// A stored run whose row is no run now waits to be one again, with what only
// the study held of it; a row may already be such a waiting run.
std::vector<std::shared_ptr<const DataGrid::WaitingRun>>
DataGrid::waitingRuns(const Study& s, const std::vector<int>& incomplete) const {
    std::vector<std::shared_ptr<const WaitingRun>> waiting;
    for (int r : incomplete) {
        const int o = freeFormRun(r);
        if (o == 0) {
            waiting.push_back(waitingAt(r));
            continue;
        }
        auto w = std::make_shared<WaitingRun>();
        const DataArray& a = s.dataArray();
        w->cells.dimension(a.rvCount(), 1, a.repCount());
        for (int k = 1; k <= a.repCount(); ++k)
            for (int v = 1; v <= a.rvCount(); ++v)
                if (a.contains(v, o, k)) w->cells.cell(v, 1, k) = a.cell(v, o, k);
        for (const auto& n : s.Notes)
            if (n->iRun == o && n->iRep != 1) w->notes.push_back(*n);
        w->loaded = m_shown.row(r + 1);
        waiting.push_back(std::move(w));
    }
    return waiting;
}

std::shared_ptr<const DataGrid::WaitingRun> DataGrid::waitingAt(int r) const {
    return r >= 0 && r < int(m_freeRowWaiting.size()) ? m_freeRowWaiting[size_t(r)] : nullptr;
}

// The treatments and the data array: a run keeps the values and flags of the
// run it was (or of the waiting run its row held) in every replication, and
// the run order while the runs are those of before; then replication 1 takes
// the grid's values.
void DataGrid::rebuildFreeFormRuns(Study& s, const std::vector<int>& used,
                                   const std::vector<int>& oldRun, bool sameRuns) {
    const GridLayout& g = m_layout;
    const DataArray old = s.dataArray();
    s.Treatments.clear();
    for (int r : used) {
        auto t = std::make_shared<Treatment>();
        t->Clear();
        QStringList items;
        for (int f = 1; f <= g.factorCount(); ++f)
            items << settingText(r + 1, f);
        t->sTlist = items.join(u'|');
        s.Treatments.add(t);
    }
    s.iNumRuns = int16_t(used.size());
    s.SetDataArray();
    DataArray& cells = s.dataArray();
    for (int i = 1; i <= int(used.size()); ++i) {
        const int o = oldRun[i - 1];
        const auto w = o == 0 ? waitingAt(used[i - 1]) : nullptr;
        const DataArray* from = o >= 1 ? &old : w ? &w->cells : nullptr;
        const int at = o >= 1 ? o : 1;
        for (int k = 1; k <= cells.repCount(); ++k)
            for (int v = 1; v <= cells.rvCount(); ++v)
                if (from && from->contains(v, at, k)) {
                    DataCell& c = cells.cell(v, i, k);
                    c.value = from->cell(v, at, k).value;
                    c.flags = from->cell(v, at, k).flags;
                }
        if (sameRuns)
            for (int k = 1; k <= cells.repCount(); ++k)
                if (old.contains(1, i, k)) cells.cell(1, i, k).seq = old.cell(1, i, k).seq;
    }
    s.bDataFull = true;
    for (int i = 1; i <= int(used.size()); ++i)
        for (int k = 1; k <= g.rvCount(); ++k)
            s.enterMeasurement(k, i, 1, cellValue(used[i - 1] + 1, g.colOf(g.rawPosition(k), 1)));
    if (!s.IsArrayFull()) s.bDataFull = false;
}

// The notes of later replications go with their runs (or come back with a
// waiting run); replication 1's are the grid's notes cells.
void DataGrid::rebuildFreeFormNotes(Study& s, const std::vector<int>& used,
                                    const std::vector<int>& oldRun,
                                    const std::vector<std::shared_ptr<Note>>& oldNotes) {
    s.ZapNotes();
    for (const auto& n : oldNotes) {
        if (n->iRep == 1) continue;
        const auto at = std::find(oldRun.begin(), oldRun.end(), int(n->iRun));
        if (n->iRun < 1 || at == oldRun.end()) continue;
        auto moved = std::make_shared<Note>(*n);
        moved->iRun = int16_t(at - oldRun.begin() + 1);
        s.Notes.add(moved);
    }
    for (int i = 1; i <= int(used.size()); ++i) {
        if (oldRun[i - 1] != 0) continue;
        if (const auto w = waitingAt(used[i - 1]))
            for (const Note& n : w->notes) {
                auto moved = std::make_shared<Note>(n);
                moved->iRun = int16_t(i);
                s.Notes.add(moved);
            }
    }
    for (int i = 1; i <= int(used.size()); ++i) {
        const QString t = m_grid->text(used[i - 1] + 1, m_layout.notesCol());
        if (!t.isEmpty()) s.AddNote(i, 1, t);
    }
}

// Remembers the incomplete rows of the study's grid and their places among
// its runs, and says once which rows are not stored: again only when a row
// is incomplete in a new way.
void DataGrid::keepPendingRows(const Study& s, const std::vector<int>& incomplete,
                               const std::vector<std::shared_ptr<const WaitingRun>>& waiting) {
    for (auto it = m_pending.begin(); it != m_pending.end();)
        it = it->second.study.expired() ? m_pending.erase(it) : std::next(it);
    PendingRows& pending = m_pending[&s];
    const std::vector<QStringList> before =
        pending.study.lock().get() == &s ? pending.rows : std::vector<QStringList>();
    pending.study = m_study;
    pending.rows.clear();
    pending.waiting = waiting;
    pending.at = incomplete;
    pending.runsAbove.clear();
    QStringList labels;
    bool news = false;
    for (int r : incomplete) {
        QStringList texts;
        for (int c = 1; c <= m_layout.notesCol(); ++c)
            texts << m_grid->text(r + 1, c);
        news = news || std::find(before.begin(), before.end(), texts) == before.end();
        pending.rows.push_back(texts);
        pending.runsAbove.push_back(int(std::count_if(m_freeRowRun.begin() + 1,
                                                      m_freeRowRun.begin() + r,
                                                      [](int run) { return run > 0; })));
        labels << m_grid->text(r + 1, 0);
    }
    if (incomplete.empty()) m_pending.erase(&s);
    if (news)
        InfoBox(FormatPercentS(
            uiText("MNmsgo", "A run needs a number in every factor column. These rows are not "
                             "stored as runs; they stay in the grid until they are completed: %s"),
            labels.join(QStringLiteral(", "))));
}

std::vector<int> DataGrid::PendingRows::places(int runs, int runRows) const {
    std::vector<int> out;
    for (size_t j = 0; j < runsAbove.size(); ++j) {
        // Every run and every earlier row must still find a row of the grid.
        const int place = std::min(runsAbove[j], runs) + int(j) + 1;
        out.push_back(runs + int(j) + 1 <= runRows ? place : 0);
    }
    return out;
}

// A free-form grid shows the study's runs in order from its top, whatever
// rows they were typed in, and the rows that are not runs yet where they
// stood among them: a run that waits for a setting keeps its place and, once
// completed, its number.
void DataGrid::arrangeFreeForm() {
    const int runRows = m_layout.runRows();
    const int N = std::min<int>(m_study->iNumRuns, runRows);
    m_freeRowRun.assign(runRows + 1, 0);
    m_freeRowWaiting.assign(runRows + 1, nullptr);
    std::vector<bool> taken(runRows + 1, false);
    if (PendingRows* pending = pendingRowsOf(*m_study)) {
        pending->at = pending->places(N, runRows);
        for (int place : pending->at)
            if (place > 0) taken[size_t(place)] = true;
    }
    int run = 0;
    for (int r = 1; r <= runRows && run < N; ++r)
        if (!taken[size_t(r)]) m_freeRowRun[r] = ++run;
}

DataGrid::PendingRows* DataGrid::pendingRowsOf(const Study& s) {
    const auto it = m_pending.find(&s);
    if (it == m_pending.end() || it->second.study.lock().get() != &s) return nullptr;
    return &it->second;
}

// The study's rows that are no runs yet, at the places arrangeFreeForm gave them.
void DataGrid::loadPendingRows() {
    PendingRows* pending = pendingRowsOf(*m_study);
    if (!pending) return;
    for (size_t j = 0; j < pending->rows.size(); ++j) {
        const int r = pending->at[j];
        if (r < 1) continue;
        const QStringList& texts = pending->rows[j];
        for (int c = 1; c <= int(texts.size()) && c < m_grid->cols(); ++c)
            m_grid->setText(r + 1, c, texts[c - 1]);
        if (const auto& w = pending->waiting[j]) {
            m_freeRowWaiting[size_t(r)] = w;
            m_shown.keepRow(r + 1, w->loaded);
        }
    }
}

QString DataGrid::runsWaitingText() const {
    QStringList lines;
    for (const auto& s : app().ThisProblem()->Studies) {
        const auto it = m_pending.find(s.get());
        if (it == m_pending.end() || it->second.study.lock() != s) continue;
        // Named as the grid numbers them: where they are while it shows
        // them, else where it will show them.
        const PendingRows& pending = it->second;
        const bool shown = s == m_study && isBoundAndCurrent();
        const std::vector<int> at =
            shown ? pending.at : pending.places(s->iNumRuns, GridLayout::FreeFormRows);
        QStringList rows;
        for (size_t j = 0; j < pending.waiting.size(); ++j)
            if (pending.waiting[j]) rows << QString::number(at[j]);
        if (!rows.isEmpty()) lines << s->sName + QStringLiteral(": ") + rows.join(QStringLiteral(", "));
    }
    if (lines.isEmpty()) return {};
    return uiText("MNmsgt", "The file was not saved. These rows of the data grid were runs, but "
                            "a factor column of each holds no number, so they are not stored "
                            "as runs and a save would lose their values and notes:") +
           u'\n' + lines.join(u'\n') + u'\n' +
           uiText("MNmsgu", "Give each row a number in every factor column, or empty the whole "
                            "row to remove its run, then save again.");
}

} // namespace vx
