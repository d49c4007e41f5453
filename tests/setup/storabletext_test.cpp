// Texts the document cannot hold ("Δ", "Ł": no windows-1252 byte) are
// refused where they are typed or pasted, in every box and grid cell of the
// setup windows, with one message naming the characters; the box keeps what
// it had, and nothing reaches the document to be saved as "?".

#include "windowfixture.h"

#include "frame/storabletext.h"
#include "platform/flexgrid.h"
#include "setup/frmfactor.h"
#include "setup/frmproblem.h"
#include "setup/frmquick.h"
#include "setup/frmrv.h"
#include "setup/frmstudy.h"
#include "setup/frmwiz01.h"
#include "setup/frmwiz02.h"
#include "setup/frmwiz04.h"
#include "setup/frmwiz06.h"
#include "setup/frmwiz08.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vx::test {
namespace {

class StorableTextTest : public SetupWindowTest {
protected:
    // The boxes shown since the last call, after the events at hand.
    QStringList said() {
        QApplication::processEvents();
        const QStringList m = messages();
        forgetBoxes();
        return m;
    }
    // Every window that takes text for the document, one at a time, open.
    void eachWindow(const std::function<void(QWidget&)>& test) {
        const std::vector<std::function<std::unique_ptr<QWidget>()>> windows = {
            [&] {
                app().DlgStudy = app().TempStudy();
                app().CurKey.clear();
                return std::unique_ptr<QWidget>(open<frmProblem>());
            },
            [&] { return std::unique_ptr<QWidget>(open<frmStudy>()); },
            [&] {
                app().TempRespVar()->Clear();
                app().CurRespVar = app().TempRespVar();
                app().CurKey = QStringLiteral("v2");
                return std::unique_ptr<QWidget>(open<frmRV>());
            },
            [&] {
                app().TempFactor()->Clear();
                app().CurKey = QStringLiteral("f9");
                app().DlgResult = 1;
                return std::unique_ptr<QWidget>(open<frmFactor>());
            },
            [&] { return std::unique_ptr<QWidget>(open<frmQuick>()); },
            [&] { return std::unique_ptr<QWidget>(open<frmWiz01>()); },
            [&] { return std::unique_ptr<QWidget>(open<frmWiz02>()); },
            [&] { return std::unique_ptr<QWidget>(open<frmWiz04>()); },
            [&] { return std::unique_ptr<QWidget>(open<frmWiz06>()); },
            [&] { return std::unique_ptr<QWidget>(open<frmWiz08>()); },
        };
        for (const auto& make : windows) {
            app().DlgStudy = app().TempStudy();
            const std::unique_ptr<QWidget> w = make();
            SCOPED_TRACE(w->objectName().toStdString());
            QApplication::setActiveWindow(w.get());
            test(*w);
            w->hide();
            QApplication::processEvents();
        }
    }
};

// Types the text key by key, as a keyboard with those letters does (QTest
// types only Latin-1 by character).
void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        const auto key = Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, w, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, key, QString(c), Qt::NoModifier);
    }
}

const QString Named = QStringLiteral("\"\u0394\", \"\u0141\", \"\u017A\"");

// A box that takes only a count is no text of the document.
bool takesText(const QWidget* box) {
    return box->objectName() != u"txtReps";
}

TEST_F(StorableTextTest, EveryBoxRefusesWhatTheDocumentCannotHold) {
    QClipboard* clip = QGuiApplication::clipboard();
    int boxes = 0;
    eachWindow([&](QWidget& w) {
        for (QLineEdit* box : w.findChildren<QLineEdit*>()) {
            // Grid and list editors are tried through their grids.
            if (!box->isVisible() || box->isReadOnly() || qobject_cast<QComboBox*>(box->parentWidget()) ||
                qobject_cast<FlexGrid*>(box->parentWidget()->parentWidget()) || !takesText(box))
                continue;
            SCOPED_TRACE(box->objectName().toStdString());
            ++boxes;
            box->setFocus();
            box->clear();
            said();
            typeText(box, QStringLiteral("\u0394p \u0141\u00F3d\u017A"));
            EXPECT_EQ(box->text(), QStringLiteral("p ód"));
            EXPECT_EQ(said(), QStringList{UnstorableText({QStringLiteral("\u0394"), QStringLiteral("\u0141"),
                                                          QStringLiteral("\u017A")})});
            // Pasted (both keys), the whole paste is refused; the box keeps its text.
            box->clear();
            clip->setText(QStringLiteral("\u0394\u0141\u017A"));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            EXPECT_EQ(box->text(), QString());
            const QStringList m = said();
            ASSERT_EQ(m.size(), 1);
            EXPECT_TRUE(m[0].contains(Named)) << m[0].toStdString();
            // What the document holds still goes in.
            clip->setText(QStringLiteral("\u20AC \u00F6"));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), QStringLiteral("\u20AC \u00F6"));
            EXPECT_TRUE(said().isEmpty());
        }
        for (QPlainTextEdit* box : w.findChildren<QPlainTextEdit*>()) {
            if (!box->isVisible() || box->isReadOnly()) continue;
            SCOPED_TRACE(box->objectName().toStdString());
            ++boxes;
            box->setFocus();
            box->setPlainText(QStringLiteral("Höhe"));
            box->moveCursor(QTextCursor::End);
            said();
            typeText(box, QStringLiteral("\u0394p \u0141\u00F3d\u017A"));
            EXPECT_EQ(box->toPlainText(), QStringLiteral("Höhep ód"));
            EXPECT_EQ(said().size(), 1);
            clip->setText(QStringLiteral("\r\n\u0394p \u0141\u00F3d\u017A"));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->toPlainText(), QStringLiteral("Höhep ód"));
            const QStringList m = said();
            ASSERT_EQ(m.size(), 1);
            EXPECT_TRUE(m[0].contains(Named)) << m[0].toStdString();
        }
    });
    // Names, abbreviations, descriptions, units, targets of the editors and pages.
    EXPECT_GE(boxes, 20);
    clip->clear();
}

// A grid cell of a name, a level or its description refuses such a
// character as the key that would open its editor, and in the editor.
TEST_F(StorableTextTest, EveryGridCellRefusesWhatTheDocumentCannotHold) {
    int grids = 0;
    eachWindow([&](QWidget& w) {
        for (FlexGrid* g : w.findChildren<FlexGrid*>()) {
            if (!g->isVisible() || !g->isEditable() || g->rows() <= g->fixedRows()) continue;
            SCOPED_TRACE(g->objectName().toStdString());
            ++grids;
            const int row = g->fixedRows();
            int refused = 0;
            for (int col = g->fixedCols(); col < g->cols(); ++col) {
                if (g->cellChecked(row, col) != CheckState::None) continue;
                g->setFocus(Qt::OtherFocusReason);
                g->select(row, col);
                typeText(g, QStringLiteral("\u0394p \u0141\u00F3d\u017A"));
                if (g->isEditing()) {
                    EXPECT_EQ(g->editText(), QStringLiteral("p ód"));
                    QTest::keyClick(g->editor(), Qt::Key_Escape);
                }
                EXPECT_FALSE(g->text(row, col).contains(u'\u0394'));
                const QStringList m = said();
                EXPECT_LE(m.size(), 1) << col;
                refused += int(m.size());
            }
            EXPECT_GE(refused, 1);
        }
    });
    // The factor editor's levels, the quick study's factors, the wizard's levels.
    EXPECT_EQ(grids, 3);
}

// The quick study as the user types a factor named "Δp Łódź": the name
// keeps what the document can hold, and one message names the rest.
TEST_F(StorableTextTest, AFactorNameTypedInTheQuickStudy) {
    auto w = open<frmQuick>();
    FlexGrid* g = w->grdFactors;
    g->setFocus(Qt::OtherFocusReason);
    g->select(g->fixedRows(), 1);
    typeText(g, QStringLiteral("\u0394p \u0141\u00F3d\u017A"));
    QTest::keyClick(g->editor(), Qt::Key_Return);
    EXPECT_EQ(g->text(g->fixedRows(), 1), QStringLiteral("p ód"));
    const QStringList m = said();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0], QStringLiteral("The document cannot hold the characters ") + Named +
                        QStringLiteral(": its texts take only the letters and signs of Western "
                                       "European languages (windows-1252). The text is left as it was."));
}

} // namespace
} // namespace vx::test
