#include "designs/frmvalidate.h"

#include "designs/designsvalidator.h"
#include "frame/formhelpers.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/safewrite.h"
#include "platform/vxerror.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx {

namespace {

constexpr int GrowRows = 100;
constexpr const char* LogName = "Validate.log";

} // namespace

frmValidate::frmValidate(const QString& designsPath, QWidget* parent)
    : ModalDialog(QStringLiteral("frmValidate"), 0, parent) {
    setWindowTitle(QStringLiteral("Validate Database Designs"));
    grd1 = new FlexGrid(this);
    grd1->setObjectName(QStringLiteral("grd1"));
    lbl1 = new QLabel(QStringLiteral("Print file:"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    txtPrint = new QLineEdit(this);
    txtPrint->setObjectName(QStringLiteral("txtPrint"));
    lbl1->setBuddy(txtPrint);
    cmdStart = makeButton("cmdStart", QStringLiteral("Start"));
    cmdPrint = makeButton("cmdPrint", QStringLiteral("Print Log"));
    cmdQuit = makeButton("cmdQuit", QStringLiteral("Quit"));
    auto* file = new QHBoxLayout;
    file->addWidget(lbl1);
    file->addWidget(txtPrint, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdStart);
    buttons->addWidget(cmdPrint);
    buttons->addStretch();
    buttons->addWidget(cmdQuit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grd1, 1);
    layout->addLayout(file);
    layout->addLayout(buttons);
    resize(560, 480);

    grd1->setRows(GrowRows);
    grd1->setCols(1);
    grd1->setFixedRows(0);
    grd1->setFixedCols(0);
    grd1->setColWidth(0, 7200);

    onClick(cmdStart, QStringLiteral("StartValidate"), [this] { cmdStart_Click(); });
    onClick(cmdPrint, QStringLiteral("ValidatePrint"), [this] { ValidatePrint(); });
    onClick(cmdQuit, QStringLiteral("Quit"), [this] { accept(); });
    connect(txtPrint, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdPrint->setEnabled(!t.isEmpty()); });
    cmdPrint->setEnabled(false);

    Guarded(QStringLiteral("LoadValidate"), [&] { LoadValidate(designsPath); });
    if (parentWidget()) CentreForm(this, parentWidget()->window());
}

void frmValidate::LoadValidate(const QString& designsPath) {
    m_lines = 0;
    const QString path =
        designsPath.isEmpty() ? paths::findProgramFile(DesignsDb::fileName()) : designsPath;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        ErrorBox(QStringLiteral("Cannot locate designs database, ") + DesignsDb::fileName());
        return;
    }
    if (!m_db.open(path)) {
        ErrorBox(QStringLiteral("Error opening ") + path);
        return;
    }
    txtPrint->setText(QDir(paths::userDataFolder()).filePath(QString::fromLatin1(LogName)));
}

void frmValidate::AddLogLine(const QString& text) {
    grd1->setText(m_lines, 0, text);
    ++m_lines;
    if (m_lines > grd1->rows() - 1) grd1->setRows(grd1->rows() + GrowRows);
}

void frmValidate::cmdStart_Click() {
    StartValidate(m_db, [this](const QString& line) { AddLogLine(line); });
}

void frmValidate::ValidatePrint() {
    const QString path = txtPrint->text().trimmed();
    if (path.isEmpty()) return;
    if (QFileInfo::exists(path) &&
        AskYesNo(QStringLiteral("The file %1 exists already. Replace it?").arg(path)) != vbYes)
        return;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw VxError(ErrFile, QStringLiteral("The folder %1 cannot be made").arg(folder));
    QByteArray text;
    for (int r = 0; r < grd1->rows(); ++r)
        text += grd1->text(r, 0).toUtf8() + "\r\n";
    QString why;
    if (!WriteWholeFile(path, text, &why))
        throw VxError(ErrFile, QStringLiteral("The log cannot be written to %1: %2").arg(path, why));
}

} // namespace vx
