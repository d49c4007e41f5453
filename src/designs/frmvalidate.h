#pragma once
// frmValidate: the administrator's check of the designs database. Start
// checks every base contrast table the recipes name and logs the findings
// line by line (a second run appends); Print Log writes the log to the file
// named in the box, asking before it replaces one. The window reads the
// database only and is not translated.

#include "designs/designsdb.h"
#include "guibase/modaldialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx {

class FlexGrid;

class frmValidate : public ModalDialog {
    Q_OBJECT
public:
    // designsPath: the database to check; empty for the one beside the program.
    explicit frmValidate(const QString& designsPath = {}, QWidget* parent = nullptr);

    FlexGrid* grd1 = nullptr;
    QLabel* lbl1 = nullptr;
    QLineEdit* txtPrint = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdQuit = nullptr;

    // The lines logged so far.
    int logLines() const { return m_lines; }

    void cmdStart_Click();
    void ValidatePrint();

private:
    void LoadValidate(const QString& designsPath);
    void AddLogLine(const QString& text);

    DesignsDb m_db;
    int m_lines = 0;
};

} // namespace vx
