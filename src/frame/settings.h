#pragma once
// The user's settings: one variable per key of the settings file, named like
// the key. Read once at start-up with defaults and checks, written back after
// start-up and at shut-down.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace vx {

struct Settings {
    // General
    int16_t SplitX = 0, GridMode = 0, TreeIcons = 0, SoloStudy = 0, ClipAcknowledge = 0,
            CtrlCLevels = 0, SortLevels = 0, AllowMissing = 0, ContourProgress = 0,
            DefaultReps = 0, ReportNumber = 0, NumSF = 0, MainX = 0, MainY = 0, MainState = 0,
            MainWidth = 0, MainHeight = 0;
    QString TextEd, DataDir, PrintLog, ReportFile;
    int16_t ReportMode = 0, ReportColWidth = 0, ConfirmCancel = 0, AllowNear = 0, YkMlabels = 0,
            ConShowPlus = 0;
    QString CompanyName;
    int16_t TreeFontSize = 0, MainFontSize = 0, CardFontSize = 0, StandardLatinSquare = 0,
            Navigation = 0;
    QString Language;
    // Colors (0x00BBGGRR)
    int32_t DataWindow = 0, DataGrid = 0, DesTreatments = 0, DesContrasts = 0, DesAliases = 0,
            ANOVATitles = 0, ANOVAHighlights = 0, TransformedData = 0, ExtrapolatedData = 0,
            ChartBackground = 0, ChartArea = 0, ChartAxes = 0, ChartAxisText = 0,
            ChartTitles = 0, ChartLimits = 0, ChartMeanLine = 0, ChartDataLine = 0,
            ChartDataBlobs = 0, HeaderText = 0, HeaderBackground = 0, LabelText = 0,
            LabelBackground = 0;
    // Graphs
    QString GraphFont, VRXprinter;
    int16_t PrinterOrientation = 0;
    std::array<QString, 5> Headers; // Header1..Header4 at 1..4
    int16_t RetainAspect = 0;
    float PageHeaders = 0, HdrLinePercent = 0, PrinterMargins = 0;
    int16_t ParetoCutoff = 0, RainbowScheme = 0, HeadersFlag = 0, ContourCellSize = 0,
            JPGSize = 0;
    int32_t JPGQuality = 0;
    // Printing
    QString TextFont;
    int16_t TextSize = 0, ForcePortrait = 0;
    // Devices
    QString LastDevice;
    // RecentList: File1..File4 at 1..4, most recent first
    std::array<QString, 5> RecentFiles;
    // Extras
    int16_t OptNetSize = 0;
};

// One key of the settings file: the value, the empty text for a key present
// but empty, or the default for a missing key; cut to 255 characters.
QString ReadINI(const QString& section, const QString& key, const QString& def,
                const QString& file);
bool WriteINI(const QString& section, const QString& key, const QString& value,
              const QString& file);

// Fills the settings from the file (settings file of the user when empty).
void ReadSettings(Settings& s, const QString& file = {});
// Writes every setting, in one atomic replace of the file. False when the
// file could not be written; the file is then as it was and `why` says why.
bool WriteSettings(const Settings& s, const QString& file = {}, QString* why = nullptr);

// The number of keys the settings file holds.
inline constexpr int SettingsKeyCount = 82;

// The default text editor: xdg-open, else the first common editor on the PATH.
QString DefaultTextEditor();

} // namespace vx
