// The Edit menu's data commands on the data grid: copy, paste, paste to
// cursor, clear, extrapolate and wipe.

#include "mainwindow/datagrid.h"

#include "frame/appstate.h"
#include "platform/msgbox.h"
#include "mainwindow/cliptext.h"
#include "mainwindow/extrapolation.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "platform/specialvalues.h"
#include "model/study.h"
#include "platform/flexgrid.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"

#include <QClipboard>
#include <QGuiApplication>
#include "analysis/prerequisites.h"

#include <QMimeData>
#include <cmath>

namespace vx {

namespace {

void markChanged() { app().ThisProblem()->bChanged = true; }

QString extrapolationMessage(ExtrapolationError error) {
    switch (error) {
    case ExtrapolationError::DesignNotAllowed:
        return uiText("MNerr1", "Missing data cannot be extrapolated in a free-form or central "
                                "composite design.");
    case ExtrapolationError::TooManyObservations:
        return StatsLimitText();
    case ExtrapolationError::LevelWithoutValues:
        return uiText("MNerr2", "A factor level has no values at all, so the missing data "
                                "cannot be extrapolated.");
    default:
        return uiText("MNerr3", "A run has no values in any replication, so the missing data "
                                "cannot be extrapolated.");
    }
}

} // namespace

void DataGrid::EditCopy() {
    if (!dataViewShown() || !m_study || !m_layout.isValid()) return;
    try {
        const GridLayout& g = m_layout;
        const bool withFactors = settings().CtrlCLevels || g.isFreeForm();
        QList<QStringList> lines;
        for (int row = 0; row < m_grid->rows(); ++row) {
            if (m_grid->rowData(row) > 0) continue;
            const auto owner = g.noteOwnerAt(row);
            if (!owner) continue;
            QStringList fields;
            if (withFactors)
                for (int f = 1; f <= g.factorCount(); ++f)
                    fields << m_grid->text(row, f);
            bool any = false;
            for (int c = g.factorCount() + 1; c < g.notesCol(); ++c) {
                const int code = m_grid->colData(c);
                if (code < 1 || code >= GridLayout::TransformedCode) continue;
                fields << m_grid->text(row, c);
            }
            for (const QString& f : fields)
                any = any || !f.isEmpty();
            // Rows past the runs, and unused rows of a free-form grid, are not copied.
            if (g.isFreeForm() ? !any : owner->run > g.runCount()) continue;
            lines << fields;
        }
        QGuiApplication::clipboard()->clear();
        QGuiApplication::clipboard()->setText(joinClipText(lines));
        if (settings().ClipAcknowledge) {
            qsizetype fields = 0;
            for (const auto& l : lines)
                fields += l.size();
            const double avg = lines.isEmpty() ? 0.0 : double(fields) / double(lines.size());
            InfoBox(QString::number(qint64(num::roundHalfEven(avg))) + QLatin1Char(' ') +
                    FormatPercentS(uiText("MNmsg2", "fields per line; lines copied to the "
                                                    "clipboard: %s."),
                                   QString::number(lines.size())));
        }
    } catch (...) {
        // Copy leaves the grid and the document alone whatever happens.
    }
}

void DataGrid::EditPaste() {
    paste(false);
}

void DataGrid::EditPasteToCursor() {
    paste(true);
}

void DataGrid::paste(bool toCursor) {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasText() || !dataViewShown() || !m_study || !m_layout.isValid()) return;
    // A locked study's grid takes no values, typed or pasted.
    if (!m_grid->isEditable()) return;
    // What is being typed is kept, and no open editor writes over the paste.
    if (m_grid->isEditing() && !m_grid->finishEdit()) m_grid->cancelEdit();
    const QString tag = toCursor ? QStringLiteral("PasteToCursor") : QStringLiteral("Paste");
    const GridLayout& g = m_layout;
    const Study& s = *m_study;
    const int rememberedRow = m_grid->row(), rememberedCol = m_grid->col();
    const int firstCol = g.isFreeForm() ? 1 : g.factorCount() + 1;
    int startRow = 0, startCol = firstCol;
    if (toCursor) {
        startRow = std::max(rememberedRow, 0);
        startCol = std::max(rememberedCol, firstCol);
    } else {
        selectQuietly(0, 0);
    }
    const auto lines = splitClipText(mime->text());
    const auto L = lines.size();

    // The room for lines and fields below and to the right of the start.
    qsizetype roomRows = 0, roomFields = 0;
    for (int r = startRow; r < m_grid->rows(); ++r)
        if (m_grid->rowData(r) <= 0) ++roomRows;
    for (int c = startCol; c < g.notesCol(); ++c)
        if (m_grid->colData(c) <= GridLayout::TransformedCode) ++roomFields;

    // The questions about a clipboard that does not fit; true goes on.
    const auto fewerLines = [] {
        return OkCancelBox(uiText("MNmsg3", "The clipboard holds fewer lines than the study has "
                                            "runs. Paste them anyway?"));
    };
    const auto moreLines = [] {
        return OkCancelBox(uiText("MNmsg4", "The clipboard holds more lines than there is room "
                                            "for; the extra lines are ignored. Paste anyway?"));
    };
    const auto fewerFields = [] {
        return OkCancelBox(uiText("MNmsg6", "The lines on the clipboard have fewer fields than "
                                            "expected. Paste them anyway?"));
    };
    const auto moreFields = [] {
        return OkCancelBox(uiText("MNmsg7", "The lines on the clipboard have more fields than "
                                            "there is room for; the extra fields are ignored. "
                                            "Paste anyway?"));
    };
    if (toCursor) {
        if (L > roomRows && !moreLines()) return;
    } else {
        const qsizetype expected = g.isFreeForm() ? GridLayout::FreeFormRows
                                   : g.isSectionsBeneath() ? qsizetype(s.iNumRuns) * s.iReps
                                                           : s.iNumRuns;
        if (g.isFreeForm()) {
            if (L > expected && !moreLines()) return;
        } else if (L < expected && !fewerLines()) {
            return;
        } else if (L > expected && !moreLines()) {
            return;
        }
    }
    for (qsizetype i = 1; i < L; ++i)
        if (lines[i].size() != lines[i - 1].size()) {
            InfoBox(uiText("MNmsg5", "The lines on the clipboard do not all have the same "
                                     "number of fields, so nothing can be pasted."));
            return;
        }
    const qsizetype F = lines.isEmpty() ? 0 : lines.first().size();
    const qsizetype E = s.StudyRespVars.count() + (g.isFreeForm() ? s.Factors.count() : 0);
    const qsizetype e = F - (g.isSectionsBeneath() || g.isFreeForm() ? E : E * s.iReps);
    if (toCursor) {
        if (F > roomFields && !moreFields()) return;
    } else if (e < 0 && !fewerFields()) {
        return;
    } else if (e > 0 && !moreFields()) {
        return;
    }

    // Fields whose cell keeps its text: a value that is refused (empty or no
    // number while missing values are not allowed), and any on an
    // extrapolated cell; and fields that were no number (or out of range)
    // and so emptied their cell. The user hears of them once, after the paste.
    qsizetype refused = 0, onExtrapolated = 0, notNumbers = 0;
    Guarded(tag, [&] {
        int row = startRow;
        for (const QStringList& fields : lines) {
            while (row < m_grid->rows() && m_grid->rowData(row) > 0)
                ++row;
            if (row >= m_grid->rows()) break;
            int col = startCol;
            for (const QString& field : fields) {
                while (col < g.notesCol() && m_grid->colData(col) > GridLayout::TransformedCode)
                    ++col;
                if (col >= g.notesCol()) break; // surplus fields have no column
                // A pasted value passes the checks a typed one does: a cell
                // that cannot be typed over keeps its value, a text that is
                // not a number in range counts as missing.
                if (cellExtrapolated(row, col)) {
                    ++onExtrapolated;
                } else {
                    const bool number = ReadMeasurement(field).isNumber();
                    const auto stored = judgeEntry(number ? field : QString());
                    if (stored) {
                        m_grid->setText(row, col, *stored);
                        entered(row, col);
                        // An empty field is a missing value on purpose.
                        if (!number && !field.trimmed().isEmpty()) ++notNumbers;
                    } else if (!field.trimmed().isEmpty() || !m_grid->text(row, col).isEmpty()) {
                        ++refused; // an empty field on an empty cell changes nothing
                    }
                }
                ++col;
            }
            ++row;
        }
    });
    selectQuietly(rememberedRow, rememberedCol);
    markChanged();
    // The keyboard may be anywhere (a paste leaves it where it was): what is
    // pasted goes into the study now, not at the grid's next loss of focus.
    UnLoadDataGrid();
    if (refused + onExtrapolated + notNumbers > 0) {
        QString text = FormatPercentS(uiText("MNmsgl", "Pasted fields not taken: %s."),
                                      QString::number(refused + onExtrapolated + notNumbers));
        if (notNumbers > 0)
            text += u'\n' + FormatPercentS(uiText("MNmsgs", "Not a number or out of range, so "
                                                             "the cell is now empty (a missing "
                                                             "value): %s"),
                                           QString::number(notNumbers));
        if (refused > 0)
            text += u'\n' + FormatPercentS(uiText("MNmsgm", "Empty, not a number or out of range, "
                                                             "so the cell keeps its value: %s"),
                                           QString::number(refused));
        if (onExtrapolated > 0)
            text += u'\n' + FormatPercentS(uiText("MNmsgn", "On an extrapolated cell, which "
                                                             "cannot be overwritten: %s"),
                                           QString::number(onExtrapolated));
        InfoBox(text);
    }
}

void DataGrid::EditClear() {
    if (!dataViewShown() || !m_study) return;
    try {
        if (AskYesNo(uiText("MNmsg1", "Clear all the data of this study?")) != vbYes) return;
        Study& s = *m_study;
        s.SetDataArray();
        s.ZapNotes();
        m_pending.erase(&s);
        if (s.iDesFlag & DesUnstructured) {
            s.iNumRuns = 0;
            s.Treatments.clear();
            s.SetDataArray();
            const auto current = app().CurStudy;
            app().CurStudy = m_study;
            FixUpDataGrid();
            app().CurStudy = current;
        }
        LoadDataGrid();
        markChanged();
    } catch (...) {
        // Clear reports nothing of its own.
    }
}

void DataGrid::EditExtrapolate() {
    const std::shared_ptr<Study> study = m_study ? m_study : app().CurStudy;
    if (!study) return;
    Guarded(QStringLiteral("Extrapolate"), [&] {
        UnLoadDataGrid();
        const Extrapolation e = computeExtrapolation(*study, app().TheStats());
        if (e.error != ExtrapolationError::None) {
            ErrorBox(extrapolationMessage(e.error));
            return;
        }
        if (e.cells.empty()) return;
        applyExtrapolation(*study, e);
        if (dataViewShown() && study == m_study) LoadDataGrid();
        markChanged();
    });
}

void DataGrid::EditWipe() {
    const std::shared_ptr<Study> study = m_study ? m_study : app().CurStudy;
    if (!study || !study->hasDataArray()) return;
    Guarded(QStringLiteral("WipeExtrapolated"), [&] {
        // What was typed since the last read-back must not be lost to the reload.
        UnLoadDataGrid();
        const DataArray& a = study->dataArray();
        bool any = false;
        for (int k = 1; k <= a.repCount() && !any; ++k)
            for (int i = 1; i <= a.runCount() && !any; ++i)
                for (int r = 1; r <= a.rvCount() && !any; ++r)
                    any = a.cell(r, i, k).flags & DataExtrapolated;
        if (!any) return;
        if (AskYesNo(uiText("MNmsg8", "Remove all extrapolated values from this study?")) !=
            vbYes)
            return;
        for (int k = 1; k <= a.repCount(); ++k)
            for (int i = 1; i <= a.runCount(); ++i)
                for (int r = 1; r <= a.rvCount(); ++r) {
                    const int flags = study->GetFlag(r, i, k);
                    if (!(flags & DataExtrapolated)) continue;
                    study->SetData(r, i, k, MissingValue);
                    study->SetFlag(r, i, k, flags & ~DataExtrapolated);
                }
        if (dataViewShown() && study == m_study) LoadDataGrid();
        markChanged();
    });
}

} // namespace vx
