#pragma once
// The data view of the main window: the grid that shows one study's
// measurements, its editing, and the Edit menu's data commands.
//
// The grid is an editing buffer bound to the study it was laid out for:
// typing, pasting and gauge readings change only its cells, and
// UnLoadDataGrid copies them back into that study, whatever the current
// study has become since. Every cell address comes from GridLayout.

#include "mainwindow/gridlayout.h"
#include "mainwindow/shownvalues.h"
#include "model/dataarray.h"
#include "model/note.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vx {

class FlexGrid;
class Study;

class DataGrid : public QObject {
    Q_OBJECT
public:
    explicit DataGrid(FlexGrid* grid, QObject* parent = nullptr);

    FlexGrid* grid() const { return m_grid; }
    // The study the grid holds, or null.
    const std::shared_ptr<Study>& study() const { return m_study; }
    const GridLayout& layout() const { return m_layout; }

    // Lays the grid out for CurStudy in the layout of GridMode (or the
    // free-form layout) and binds it to that study.
    void FixUpDataGrid();
    // Fills the laid-out grid from its study; the current cell stays.
    void LoadDataGrid();
    // Copies the grid into its study: only while the data view is shown and
    // the study still has the shape the grid was laid out for.
    void UnLoadDataGrid();
    // Colours the raw cells of one run and replication.
    void HighlightGridEntry(int run, int rep, bool highlight);
    // Hides or shows the factor-setting columns.
    void ToolsToggle();
    bool FactorColumnsShown = true;
    // The grid now shows something else: nothing is copied back any more.
    void release();

    // A gauge reading: becomes the text being typed into the current cell
    // while the grid has the focus and may be edited.
    void gaugeReading(const QString& reading);

    // Why the document may not be saved now: the free-form rows, of any
    // study of the document, that were runs and wait for a number in a
    // factor column, which a save would lose with their values and notes.
    // Empty when there are none.
    QString runsWaitingText() const;

    // ---- Edit menu ----
    // Whether the data commands apply: the data view is shown.
    static bool dataViewShown();
    // Also Ctrl+C in the grid, whether a cell or its editor has the keyboard.
    void EditCopy();
    void EditPaste();
    void EditPasteToCursor();
    void EditClear();
    void EditExtrapolate();
    void EditWipe();

private:
    struct WaitingRun;
    void buildHorizontal(bool grouped);
    void buildSectionsBeneath();
    void buildFreeForm();
    void setResponseAlignment(int col);
    QString columnName(int pos) const;
    void writeRunHeading(int row);
    void widenToTexts();
    // Each factor column's levels, where cut, show what tells them apart.
    void cutLevelsApart();
    void writeCell(int row, int col, const QString& text, int flags, bool transformed);
    void loadSettings();
    void loadValues();
    void loadNotes();
    void arrangeFreeForm();
    void loadPendingRows();
    void keepPendingRows(const Study& s, const std::vector<int>& incomplete,
                         const std::vector<std::shared_ptr<const WaitingRun>>& waiting);
    void unloadStructured(Study& s);
    void unloadNotes(Study& s);

    // ---- reading back a free-form grid
    struct FreeFormRows {
        std::vector<int> used;       // grid run rows that become runs 1, 2, ...
        std::vector<int> incomplete; // grid run rows with something typed, no runs yet
    };
    void unloadFreeForm(Study& s);
    FreeFormRows freeFormRows() const;
    std::vector<std::shared_ptr<const WaitingRun>> waitingRuns(const Study& s,
                                                               const std::vector<int>& incomplete) const;
    std::shared_ptr<const WaitingRun> waitingAt(int r) const;
    void rebuildFreeFormRuns(Study& s, const std::vector<int>& used, const std::vector<int>& oldRun,
                             bool sameRuns);
    void rebuildFreeFormNotes(Study& s, const std::vector<int>& used, const std::vector<int>& oldRun,
                              const std::vector<std::shared_ptr<Note>>& oldNotes);
    bool isBoundAndCurrent() const;
    bool cellExtrapolated(int row, int col) const;
    // An excluded cell looks so until a value is entered into it.
    void showEntered(int row, int col, const QString& text);
    // The run of a free-form study that grid run row r holds; 0 for none.
    int freeFormRun(int r) const;
    // The grid row of a run in a replication's section; -1 when the grid
    // does not show it.
    int rowOfRun(int run, int rep) const;
    bool factorSettingsComplete(int row) const;
    // The text a typed or pasted entry stores (in the user's number format),
    // or nothing when it is refused; then `why` gets the reason.
    std::optional<QString> judgeEntry(const QString& text, QString* why = nullptr) const;
    void updatePartner(int row, int col, const QString& text);
    // What a cell gives back to the study: the value (or, for a free-form
    // setting, the stored text) it was loaded from while it still shows the
    // text it was loaded with, else its text read as the user's entry.
    void keepShown(int row, int col, float value, const QString& stored = {});
    float cellValue(int row, int col) const;
    QString settingText(int row, int col) const;
    // A cell now holds an entry: what it gives back, its transformed
    // partner, its colour and its column's width follow.
    void entered(int row, int col);
    void paste(bool toCursor);
    void selectQuietly(int row, int col);

    void onEnterCell(int row, int col);
    void onBeforeEdit(int row, int col, bool* cancel);
    void onValidateEdit(int row, int col, bool* cancel);
    void onAfterEdit(int row, int col);
    void onKeyPressEdit(int row, int col, int* keyAscii);
    void onKeyDown(int* key, Qt::KeyboardModifiers modifiers);

    FlexGrid* m_grid;
    std::shared_ptr<Study> m_study;
    GridLayout m_layout;
    QString m_tag;          // trimmed text of the cell when its edit began
    bool m_accepted = false; // the last validated entry changed the cell
    int m_quiet = 0;        // moving the current cell by code starts no edit
    // Free-form grids: the study run each grid run row held when the study
    // last took the grid (index 1..500), so that what only the study holds
    // (later replications, flags, run order) stays with its row.
    std::vector<int> m_freeRowRun;
    // The cells as LoadDataGrid wrote them: their text then, and what they
    // stood for, so that what the user never touched is given back as it was.
    ShownValues m_shown;
    // A stored run whose row lost a factor setting: what only the study held
    // of it (every replication's values and flags, its notes of later
    // replications) and its row's cells as loaded, so that the row, once
    // completed, is that run again with nothing rounded or lost.
    struct WaitingRun {
        DataArray cells; // one run
        std::vector<Note> notes;
        std::map<int, ShownValues::Shown> loaded; // by column
    };
    // Per grid run row (index 1..500) of a free-form grid: the run it waits
    // to be again, or null.
    std::vector<std::shared_ptr<const WaitingRun>> m_freeRowWaiting;
    // Free-form rows with something typed but a factor setting missing:
    // not runs yet, kept per study so that they come back with its grid, each
    // at its place among the runs.
    struct PendingRows {
        std::weak_ptr<Study> study;
        std::vector<QStringList> rows; // the texts of columns 1 to the notes
        std::vector<std::shared_ptr<const WaitingRun>> waiting; // one per row
        std::vector<int> at; // the grid run row of each, while the grid shows them
        std::vector<int> runsAbove; // the runs above each in the grid
        // The grid run rows the rows take among `runs` runs from the top of
        // a grid of `runRows`; 0 for one that finds no room.
        std::vector<int> places(int runs, int runRows) const;
    };
    PendingRows* pendingRowsOf(const Study& s);
    std::map<const Study*, PendingRows> m_pending;
};

} // namespace vx
