#pragma once
// A shown window holding the data grid and one other focusable control, over
// a study with factors A and B, response variables Y (log10-transformed) and
// Z, 4 runs and 2 replications.

#include "model/studyfixture.h"
#include "support/recordingui.h"

#include "frame/appstate.h"
#include "mainwindow/datagrid.h"
#include "platform/bgrcolor.h"
#include "platform/flexgrid.h"
#include "platform/specialvalues.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace vx::test {

inline constexpr int32_t White = 0xFFFFFF;
inline constexpr int32_t Yellow = 0x80FFFF;
inline constexpr int32_t Red = 0x0000FF;
inline constexpr int32_t Cyan = 0xFFFF00;

class DataGridTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        rec = &installRecorder();
        Settings& st = settings();
        st.DataGrid = White;
        st.TransformedData = Yellow;
        st.ExtrapolatedData = Red;
        st.ANOVAHighlights = Cyan;
        st.AllowMissing = 1;
        st.GridMode = GridGroupedByResponse;
        addFactor("f1", "Temp", {"Lo", "Hi"}, "A");
        addFactor("f2", "Time", {"Short", "Long"}, "B");
        addRespVar("v1", "Yield", "Y");
        addRespVar("v2", "Cost", "Z");
        study = makeStudy({"f1", "f2"}, {"v1", "v2"}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 2);
        study->StudyRespVars.item(1)->iType = XformLog10;
        // Y: run i replication k holds 10 i + k; Z: 100 i + k.
        for (int i = 1; i <= 4; ++i)
            for (int k = 1; k <= 2; ++k) {
                study->SetData(1, i, k, float(10 * i + k));
                study->SetData(2, i, k, float(100 * i + k));
            }
        app().ThisProblem()->Studies.add(study, study->sKey);
        app().CurStudy = study;
        app().CurView = QStringLiteral("Data");

        auto* layout = new QVBoxLayout(&host);
        grid = new FlexGrid;
        other = new QLineEdit;
        layout->addWidget(grid);
        layout->addWidget(other);
        host.resize(900, 500);
        dg = std::make_unique<DataGrid>(grid);
        host.show();
        QApplication::setActiveWindow(&host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    }

    void show(int mode) {
        settings().GridMode = int16_t(mode);
        dg->FixUpDataGrid();
        dg->LoadDataGrid();
    }
    // The study made free-form without runs, its grid shown: columns A, B,
    // Y, Y*, Z and the notes.
    void showEmptyFreeForm() {
        study->iDesFlag = DesUnstructured;
        study->Treatments.clear();
        study->iNumRuns = 0;
        study->SetDataArray();
        show(GridSectionsBeneath);
    }
    void focusGrid() {
        grid->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    void focusOther() {
        other->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // Moves to a cell as the user's click does and types the text, then Enter.
    void typeInto(int row, int col, const QString& text) {
        focusGrid();
        grid->moveTo(row, col);
        if (!grid->isEditing()) grid->startEdit();
        auto* ed = qobject_cast<QLineEdit*>(grid->editor());
        ASSERT_NE(ed, nullptr) << "no editor at " << row << "," << col;
        ed->selectAll();
        if (text.isEmpty())
            QTest::keyClick(ed, Qt::Key_Delete);
        else
            QTest::keyClicks(ed, text);
        QTest::keyClick(ed, Qt::Key_Return);
    }
    bool changed() const { return app().ThisProblem()->bChanged; }
    // The texts of the message boxes shown so far.
    QStringList boxes() const {
        QStringList out;
        for (const auto& b : rec->shown)
            out << b.text;
        return out;
    }

    RecordingUi* rec = nullptr;
    std::shared_ptr<Study> study;
    QWidget host;
    FlexGrid* grid = nullptr;
    QLineEdit* other = nullptr;
    std::unique_ptr<DataGrid> dg;
};

} // namespace vx::test
