#pragma once
// frmPrefs: the preferences dialog, where the user edits most settings. It
// reads the setting variables when it opens and writes them back on OK
// (the settings file itself is written at exit). Some choices act at once
// and survive Cancel: the graph font, the rainbow scheme, a report file or
// print log chosen with Browse, deleting the print log and restarting the
// report numbering. PrefsChanged tells the main window afterwards to apply
// colours and redraw the charts.

#include "guibase/modaldialog.h"

#include <QColor>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QToolButton;

namespace vx {

class FlexGrid;

class frmPrefs : public ModalDialog {
    Q_OBJECT
public:
    explicit frmPrefs(QWidget* parent = nullptr);

    QLabel* picVRX = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTabWidget* tabPrefs = nullptr;

    // Tab 0: general.
    QLineEdit* txtNumSF = nullptr;
    QLineEdit* txtReps = nullptr;
    QCheckBox *chkCtrlC, *chkAcknowledge, *chkSortLevels, *chkAllowMissing, *chkContourProgress,
        *chkConfirmCancel, *chkAllowNear, *chkYlabels, *chkConShowPlus, *chkTreeIcons, *chkSoloStudy;
    std::array<QRadioButton*, 2> optNavigation{};
    QComboBox* cmbLanguage = nullptr;
    // Tab 1: charts.
    QLineEdit* txtScreeMax = nullptr;
    QComboBox* cmbFont = nullptr;
    QLabel* lblSample = nullptr;
    QSlider* sldConCell = nullptr;
    std::array<QRadioButton*, 2> optRSMColScheme{};
    QLabel* picRSM = nullptr;
    std::array<QLabel*, 13> lblCCa{}, lblCCb{};
    // Tab 2: printing.
    FlexGrid* grdTitles = nullptr;
    QToolButton* cmdCCHelp = nullptr;
    QCheckBox *chkHdrScreen, *chkHdrGraphics, *chkAspect;
    QLineEdit* txtCoName = nullptr;
    QLineEdit* txtPrintLog = nullptr;
    QPushButton* cmdLogBrowse = nullptr;
    QPushButton* cmdDelete = nullptr;
    // Tab 3: appearance.
    std::array<QRadioButton*, 3> optTFSize{}, optMainFSize{}, optCardFSize{}, optDGmode{};
    std::array<QLabel*, 8> lblCGa{}, lblCGb{};
    // Tab 4: reports.
    std::array<QRadioButton*, 3> optRepMode{};
    QLineEdit* txtRepColWidth = nullptr;
    QLineEdit* txtTxtFile = nullptr;
    QPushButton* cmdBrowseFile = nullptr;
    std::array<QRadioButton*, 2> optReport{};
    QLabel* lblSeqnum = nullptr;
    QPushButton* cmdReset = nullptr;
    QLineEdit* txtTextEd = nullptr;
    QPushButton* cmdBrowse = nullptr;
    // Tab 5: graphics.
    std::array<QRadioButton*, 4> optJPGsize{};
    QLineEdit* txtQuality = nullptr;

    void cmdOK_Click();
    void cmdDelete_Click();
    void cmdReset_Click();
    // The font list, filled on the first visit of the chart tab.
    void ListFonts();
    // A swatch clicked: the colour dialog, then the swatch's new colour.
    void ChooseColour(QLabel* swatch);
    // The rainbow preview of the scheme chosen; the setting follows on OK.
    void RainbowPreview(int scheme);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createGeneral();
    void createCharts();
    void createPrinting();
    void createAppearance();
    void createReports();
    void createGraphics();
    void load();
    void ShowFontSample();
    void browse(int which);
    void hiddenEntryKey(const QString& typed);

    int miWordPos = 0;
    int miFontIndex = -1;
    bool miFontsListed = false;
    QColor m_lastColour = Qt::black;
    // What the font list and Reset chose, taken into the settings on OK
    // only, so that Cancel leaves every setting as it was.
    QString m_graphFont;
    int16_t m_reportNumber = -1;
};

} // namespace vx
