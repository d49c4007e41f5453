#include "frame/appstate.h"
#include "frame/language.h"
#include "frame/translateform.h"
#include "langfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// A window with a single button, a control array of two option buttons, a
// label, a text box, a label the catalogue does not know, and a menu.
struct TestForm {
    TestForm() {
        form.setObjectName(QStringLiteral("frmTest"));
        form.setWindowTitle(QStringLiteral("Window title"));
        auto* layout = new QVBoxLayout(&form);
        cmdOK = new QPushButton(QStringLiteral("OK"), &form);
        cmdOK->setObjectName(QStringLiteral("cmdOK"));
        for (int i = 0; i < 2; ++i) {
            opt[i] = new QRadioButton(i == 0 ? QStringLiteral("First") : QStringLiteral("Second"),
                                      &form);
            opt[i]->setObjectName(QStringLiteral("optMode"));
            opt[i]->setProperty("idx", i);
            layout->addWidget(opt[i]);
        }
        lblNote = new QLabel(QStringLiteral("Note"), &form);
        lblNote->setObjectName(QStringLiteral("lblNote"));
        lblOther = new QLabel(QStringLiteral("Other"), &form);
        lblOther->setObjectName(QStringLiteral("lblOther"));
        txtName = new QLineEdit(QStringLiteral("typed"), &form);
        txtName->setObjectName(QStringLiteral("txtName"));
        auto* bar = new QMenuBar(&form);
        mnuFile = bar->addMenu(QStringLiteral("&File"));
        mnuFile->setObjectName(QStringLiteral("mnuFile"));
        mnuFileOpen = mnuFile->addAction(QStringLiteral("&Open"));
        mnuFileOpen->setObjectName(QStringLiteral("mnuFileOpen"));
        layout->addWidget(cmdOK);
        layout->addWidget(lblNote);
        layout->addWidget(lblOther);
        layout->addWidget(txtName);
    }
    QWidget form;
    QPushButton* cmdOK;
    QRadioButton* opt[2];
    QLabel* lblNote;
    QLabel* lblOther;
    QLineEdit* txtName;
    QMenu* mnuFile;
    QAction* mnuFileOpen;
};

class TranslateFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        ASSERT_TRUE(dir.isValid());
        test::makeStandardCatalogue(dir.filePath(QStringLiteral("VRXlang.db")));
    }
    void TearDown() override { resetAppState(); }
    void open(const char* language) {
        ASSERT_TRUE(OpenLanguage(dir.filePath(QStringLiteral("VRXlang.db")),
                                 QString::fromLatin1(language)));
    }
    QTemporaryDir dir;
};

TEST_F(TranslateFormTest, EachControlGetsItsCaptionByNameAndIndex) {
    open("Deutsch");
    TestForm f;
    TranslateForm(&f.form);
    EXPECT_EQ(f.cmdOK->text(), u"Gut");
    EXPECT_EQ(f.opt[0]->text(), u"Erste");
    EXPECT_EQ(f.opt[1]->text(), u"Second"); // no translation: English from the catalogue
    EXPECT_EQ(f.lblNote->text(), u"Hinweis");
    EXPECT_EQ(f.lblOther->text(), u"Other"); // no row: the window's own caption stays
    EXPECT_EQ(f.txtName->text(), u"typed");  // a text box has no caption
    EXPECT_EQ(f.mnuFile->title(), u"&Datei");
    EXPECT_EQ(f.mnuFileOpen->text(), u"&Öffnen");
    EXPECT_EQ(f.form.windowTitle(), u"Window title"); // the window sets its own title
}

TEST_F(TranslateFormTest, ASingleControlIsNotFoundUnderAnArrayIndex) {
    open("Deutsch");
    TestForm f;
    f.cmdOK->setProperty("idx", 0); // now element 0 of an array: no row for it
    TranslateForm(&f.form);
    EXPECT_EQ(f.cmdOK->text(), u"OK");
    EXPECT_EQ(f.lblNote->text(), u"Hinweis");
}

TEST_F(TranslateFormTest, NothingChangesWhileSuspendedOrClosed) {
    open("Deutsch");
    TestForm f;
    app().XlateOff = true;
    TranslateForm(&f.form);
    EXPECT_EQ(f.cmdOK->text(), u"OK");
    EXPECT_EQ(f.opt[0]->text(), u"First");

    CloseLanguage();
    TranslateForm(&f.form);
    EXPECT_EQ(f.cmdOK->text(), u"OK");
    EXPECT_EQ(f.lblNote->text(), u"Note");
}

} // namespace
