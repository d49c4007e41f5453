#pragma once
// AnalysisDialog: the skeleton every analysis option dialog shares.
//
// - Controls: lbl1 "Study description" over lblDescription, lbl2 "Design"
//   over lblDesign, lbl3 "Response variable" over the drop-down list cmbRV,
//   and cmdOK and cmdCancel. A dialog puts its own controls between the
//   heading and the buttons (body()). A dialog whose analysis takes its
//   response variable from another analysis's settings shows it read-only
//   in the label lblRV instead of the list; a dialog of no single response
//   has no response row at all.
// - Load, in this order: help topic, title (the title key's text, a blank
//   and the study's name), captions from the catalogue, centred over the
//   main window, description and design, the response-variable list with
//   the stored key selected (loadHeading), the dialog's own controls, then
//   endLoad() clears the changed flag that filling the controls has set.
// - Every user edit marks the dialog changed (watch() wires a control's
//   edit signals; markChanged() for anything else).
// - OK: the dialog validates, writes every setting into CurStudy and calls
//   acceptSettings(), which marks the document changed only when the dialog
//   was changed, and closes. A refused OK shows its message and writes
//   nothing.
// - Cancel, Escape: OkToCancel(changed) decides; the study is untouched.
// - The caller learns the outcome from showModal() (DialogOK too).
//
// Shared building blocks: the response-variable list (FillRVCombo and the
// stored key), the alpha list of fixed levels, and the check-list picker
// with the label that shows its working copy in words.

#include "analysis/analysisoptions.h"
#include "guibase/modaldialog.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <type_traits>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vx {

class Study;
struct OptionCheck;

// Fills the combo box with the response variables of CurStudy whose data
// suit analysis `code` (RVComboEntries on TheStats); nothing is selected.
void FillRVCombo(QComboBox* combo, int code);

// CurStudy; raises "No study is selected" when there is none.
Study& CurrentStudy();

// The heading's response row.
enum class ResponseRow {
    Choice, // lbl3 and the list cmbRV
    Shown,  // lbl3 and the read-only label lblRV
    None,   // neither lbl3 nor a response control
};

class AnalysisDialog : public ModalDialog {
    Q_OBJECT
public:
    // withDescription false: no heading at all (no study description, and
    // withDesign must be false), for a dialog whose window shows only its
    // own controls.
    AnalysisDialog(const QString& formName, int helpContext, int analysisCode,
                   bool withDesign = true, QWidget* parent = nullptr,
                   ResponseRow response = ResponseRow::Choice, bool withDescription = true);

    QLabel* lbl1 = nullptr;           // null without the description
    QLabel* lblDescription = nullptr; // null without the description
    QLabel* lbl2 = nullptr; // null in a dialog without the design
    QLabel* lblDesign = nullptr;
    QLabel* lbl3 = nullptr;    // null without a response row
    QComboBox* cmbRV = nullptr; // null unless the response is chosen
    QLabel* lblRV = nullptr;    // null unless the response is shown
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The user has edited something since the dialog loaded.
    bool changed() const { return m_changed; }
    void markChanged() { m_changed = true; }

    virtual void cmdOK_Click() = 0;
    void cmdCancel_Click();

protected:
    void cancelCommand() override { cmdCancel_Click(); }

    // Where a dialog lays out its own controls.
    QVBoxLayout* body() const { return m_body; }
    Study& study() const;

    // Load steps 2 to 6: title, captions, placement, the study's labels, and
    // the response-variable list with storedKey selected (the first entry
    // when no key is stored), or the name of storedKey's response variable
    // shown (a "*" for its transformed values; nothing for a key the study
    // does not hold), or no response at all.
    void loadHeading(const char* titleKey, const char* titleFallback, const QString& storedKey);
    // Load step 8.
    void endLoad() { m_changed = false; }
    // Selects the stored key's response variable in cmbRV.
    void selectRV(const QString& storedKey);
    // The key of the response variable chosen in cmbRV ("*" kept); empty
    // when none is chosen.
    QString chosenRVKey() const;

    // Marks the dialog changed on every edit of the control (combo boxes,
    // text boxes, check boxes, option buttons).
    void watch(QWidget* control);

    // The alpha list: one entry per level written "0.00", the stored level
    // selected (none when it is not one of them), the usual tool tip.
    static void fillAlphaList(QComboBox* combo, std::initializer_list<float> levels, float stored);
    // The chosen level; 0 when none is chosen.
    static float chosenAlpha(const QComboBox* combo);

    // OK's check: a refused check shows its message and the caller writes
    // nothing and keeps the dialog open.
    bool passes(const OptionCheck& check) const;
    // OK's common tail: the document is marked changed when the dialog was,
    // DialogOK is set and the dialog closes.
    void acceptSettings();
    // OK with the settings as a value (analysis/analysisoptions.h): a
    // refusal shows its message and writes nothing; otherwise the value is
    // written into the study and the common tail runs. A value whose storeIn
    // tells whether the study changed marks the dialog changed when it did.
    template <class Options> void acceptOptions(const Options& o) {
        if (!passes(o.validate())) return;
        if constexpr (std::is_same_v<decltype(o.storeIn(study())), bool>) {
            if (o.storeIn(study())) markChanged();
        } else {
            o.storeIn(study());
        }
        acceptSettings();
    }

    // The check-list picker: offers the items beside the button, each with
    // its tick from `checked`, and on OK returns the ticked keys (joined by
    // ","); false when the user cancelled the list. The caller checks the
    // choice, takes it into its working copy and marks the dialog changed.
    struct PickItem {
        QString text;
        QString key;
    };
    bool pickFromList(QAbstractButton* button, const QString& caption,
                      const std::vector<PickItem>& items, const QStringList& checked,
                      QString* keys);
    // The working copy in words: the texts of the listed keys, joined by ", ".
    static QString pickedText(const std::vector<PickItem>& items, const QStringList& keys);

private:
    int m_code;
    bool m_changed = false;
    QVBoxLayout* m_body = nullptr;
};

} // namespace vx
