#include "frame/settings.h"

#include "platform/filenames.h"
#include "platform/msgbox.h"
#include "platform/inifile.h"
#include "platform/numtext.h"
#include "platform/paths.h"

#include <QStandardPaths>
#include <variant>
#include <vector>

namespace vx {

namespace {

constexpr qsizetype kMaxValue = 255;

enum class Kind { Int, Long, Colour, SingleLead, SingleWhole, Str };
using Ref = std::variant<int16_t*, int32_t*, float*, QString*>;

struct Key {
    const char* section;
    QString key;
    Kind kind;
    QString def;
    Ref (*ref)(Settings&);
    int index; // for Headers and RecentFiles
};

#define VX_FIELD(name) [](Settings& s) -> Ref { return &s.name; }

QString sampleFile(const char* name) {
    return JoinPath(paths::sampleDataFolder(), QString::fromLatin1(name));
}

// Every key in the reader's order. The writer's order differs in one place:
// DataDir goes before TextEd.
std::vector<Key> keyTable() {
    auto k = [](const char* sec, const char* key, Kind kind, QString def, Ref (*ref)(Settings&)) {
        return Key{sec, QString::fromLatin1(key), kind, std::move(def), ref, 0};
    };
    auto s = [](const char* t) { return QString::fromLatin1(t); };
    std::vector<Key> t = {
        k("General", "SplitX", Kind::Int, s("3280"), VX_FIELD(SplitX)),
        k("General", "GridMode", Kind::Int, s("1"), VX_FIELD(GridMode)),
        k("General", "TreeIcons", Kind::Int, s("1"), VX_FIELD(TreeIcons)),
        k("General", "SoloStudy", Kind::Int, s("1"), VX_FIELD(SoloStudy)),
        k("General", "ClipAcknowledge", Kind::Int, s("1"), VX_FIELD(ClipAcknowledge)),
        k("General", "CtrlCLevels", Kind::Int, s("0"), VX_FIELD(CtrlCLevels)),
        k("General", "SortLevels", Kind::Int, s("1"), VX_FIELD(SortLevels)),
        k("General", "AllowMissing", Kind::Int, s("1"), VX_FIELD(AllowMissing)),
        k("General", "ContourProgress", Kind::Int, s("0"), VX_FIELD(ContourProgress)),
        k("General", "DefaultReps", Kind::Int, s("2"), VX_FIELD(DefaultReps)),
        k("General", "ReportNumber", Kind::Int, s("-1"), VX_FIELD(ReportNumber)),
        k("General", "NumSF", Kind::Int, s("4"), VX_FIELD(NumSF)),
        k("General", "MainX", Kind::Int, s("20"), VX_FIELD(MainX)),
        k("General", "MainY", Kind::Int, s("20"), VX_FIELD(MainY)),
        k("General", "MainState", Kind::Int, s("0"), VX_FIELD(MainState)),
        k("General", "MainWidth", Kind::Int, s("600"), VX_FIELD(MainWidth)),
        k("General", "MainHeight", Kind::Int, s("400"), VX_FIELD(MainHeight)),
        k("General", "TextEd", Kind::Str, DefaultTextEditor(), VX_FIELD(TextEd)),
        k("General", "DataDir", Kind::Str, paths::sampleDataFolder(), VX_FIELD(DataDir)),
        k("General", "PrintLog", Kind::Str, sampleFile("VRXWPLOG.TXT"), VX_FIELD(PrintLog)),
        k("General", "ReportFile", Kind::Str, sampleFile("VRXREP.TXT"), VX_FIELD(ReportFile)),
        k("General", "ReportMode", Kind::Int, s("2"), VX_FIELD(ReportMode)),
        k("General", "ReportColWidth", Kind::Int, s("10"), VX_FIELD(ReportColWidth)),
        k("General", "ConfirmCancel", Kind::Int, s("0"), VX_FIELD(ConfirmCancel)),
        k("General", "AllowNear", Kind::Int, s("0"), VX_FIELD(AllowNear)),
        k("General", "YkMlabels", Kind::Int, s("0"), VX_FIELD(YkMlabels)),
        k("General", "ConShowPlus", Kind::Int, s("0"), VX_FIELD(ConShowPlus)),
        k("General", "CompanyName", Kind::Str, s(""), VX_FIELD(CompanyName)),
        k("General", "TreeFontSize", Kind::Int, s("0"), VX_FIELD(TreeFontSize)),
        k("General", "MainFontSize", Kind::Int, s("0"), VX_FIELD(MainFontSize)),
        k("General", "CardFontSize", Kind::Int, s("0"), VX_FIELD(CardFontSize)),
        k("General", "StandardLatinSquare", Kind::Int, s("0"), VX_FIELD(StandardLatinSquare)),
        k("General", "Navigation", Kind::Int, s("0"), VX_FIELD(Navigation)),
        k("General", "Language", Kind::Str, s("English"), VX_FIELD(Language)),
        k("Colors", "DataWindow", Kind::Colour, s("&H00C0C0C0"), VX_FIELD(DataWindow)),
        k("Colors", "DataGrid", Kind::Colour, s("&H00E0E0E0"), VX_FIELD(DataGrid)),
        k("Colors", "DesTreatments", Kind::Colour, s("&H00C0C0FF"), VX_FIELD(DesTreatments)),
        k("Colors", "DesContrasts", Kind::Colour, s("&H00C0FFC0"), VX_FIELD(DesContrasts)),
        k("Colors", "DesAliases", Kind::Colour, s("&H00FFC0C0"), VX_FIELD(DesAliases)),
        k("Colors", "ANOVATitles", Kind::Colour, s("&H00FFFF00"), VX_FIELD(ANOVATitles)),
        k("Colors", "ANOVAHighlights", Kind::Colour, s("&H0000FFFF"), VX_FIELD(ANOVAHighlights)),
        k("Colors", "TransformedData", Kind::Colour, s("&H00CCFFCC"), VX_FIELD(TransformedData)),
        k("Colors", "ExtrapolatedData", Kind::Colour, s("&H003030FF"), VX_FIELD(ExtrapolatedData)),
        k("Colors", "ChartBackground", Kind::Colour, s("&H80FFFF"), VX_FIELD(ChartBackground)),
        k("Colors", "ChartArea", Kind::Colour, s("&HFFFFFF"), VX_FIELD(ChartArea)),
        k("Colors", "ChartAxes", Kind::Colour, s("&HFF0000"), VX_FIELD(ChartAxes)),
        k("Colors", "ChartAxisText", Kind::Colour, s("&H0"), VX_FIELD(ChartAxisText)),
        k("Colors", "ChartTitles", Kind::Colour, s("&HFF0000"), VX_FIELD(ChartTitles)),
        k("Colors", "ChartLimits", Kind::Colour, s("&HFF"), VX_FIELD(ChartLimits)),
        k("Colors", "ChartMeanLine", Kind::Colour, s("&H80"), VX_FIELD(ChartMeanLine)),
        k("Colors", "ChartDataLine", Kind::Colour, s("&HFF0000"), VX_FIELD(ChartDataLine)),
        k("Colors", "ChartDataBlobs", Kind::Colour, s("&H8000FF"), VX_FIELD(ChartDataBlobs)),
        k("Colors", "HeaderText", Kind::Colour, s("&H0"), VX_FIELD(HeaderText)),
        k("Colors", "HeaderBackground", Kind::Colour, s("&HFFFFFF"), VX_FIELD(HeaderBackground)),
        k("Colors", "LabelText", Kind::Colour, s("&H0"), VX_FIELD(LabelText)),
        k("Colors", "LabelBackground", Kind::Colour, s("&HC0FFFF"), VX_FIELD(LabelBackground)),
        k("Graphs", "GraphFont", Kind::Str, s("Arial"), VX_FIELD(GraphFont)),
        k("Graphs", "VRXprinter", Kind::Str, s(""), VX_FIELD(VRXprinter)),
        k("Graphs", "PrinterOrientation", Kind::Int, s("2"), VX_FIELD(PrinterOrientation)),
    };
    for (int i = 1; i <= 4; ++i)
        t.push_back(Key{"Graphs", QStringLiteral("Header%1").arg(i), Kind::Str,
                        i == 1 ? s("@C||Date: @D") : QString(),
                        [](Settings& st) -> Ref { return &st.Headers[0]; }, i});
    const std::vector<Key> rest = {
        k("Graphs", "RetainAspect", Kind::Int, s("0"), VX_FIELD(RetainAspect)),
        k("Graphs", "PageHeaders", Kind::SingleLead, s("4"), VX_FIELD(PageHeaders)),
        k("Graphs", "HdrLinePercent", Kind::SingleWhole, s("2"), VX_FIELD(HdrLinePercent)),
        k("Graphs", "PrinterMargins", Kind::SingleWhole, s("5"), VX_FIELD(PrinterMargins)),
        k("Graphs", "ParetoCutoff", Kind::Int, s("10"), VX_FIELD(ParetoCutoff)),
        k("Graphs", "RainbowScheme", Kind::Int, s("0"), VX_FIELD(RainbowScheme)),
        k("Graphs", "HeadersFlag", Kind::Int, s("2"), VX_FIELD(HeadersFlag)),
        k("Graphs", "ContourCellSize", Kind::Int, s("20"), VX_FIELD(ContourCellSize)),
        k("Graphs", "JPGSize", Kind::Int, s("0"), VX_FIELD(JPGSize)),
        k("Graphs", "JPGQuality", Kind::Long, s("90"), VX_FIELD(JPGQuality)),
        k("Printing", "TextFont", Kind::Str, s("Arial"), VX_FIELD(TextFont)),
        k("Printing", "TextSize", Kind::Int, s("10"), VX_FIELD(TextSize)),
        k("Printing", "ForcePortrait", Kind::Int, s("0"), VX_FIELD(ForcePortrait)),
        k("Devices", "LastDevice", Kind::Str, s(""), VX_FIELD(LastDevice)),
    };
    t.insert(t.end(), rest.begin(), rest.end());
    for (int i = 1; i <= 4; ++i)
        t.push_back(Key{"RecentList", QStringLiteral("File%1").arg(i), Kind::Str, QString(),
                        [](Settings& st) -> Ref { return &st.RecentFiles[0]; }, i});
    t.push_back(k("Extras", "OptNetSize", Kind::Int, s("20"), VX_FIELD(OptNetSize)));
    return t;
}

#undef VX_FIELD

// The variable of a key; array keys step from element 0 to their index.
Ref refOf(const Key& k, Settings& s) {
    Ref r = k.ref(s);
    if (k.index > 0) r = std::get<QString*>(r) + k.index;
    return r;
}

void convert(const Key& k, const QString& text, Settings& s) {
    const Ref r = refOf(k, s);
    switch (k.kind) {
    case Kind::Int:
        *std::get<int16_t*>(r) = num::toInt16(num::leadingNumber(text)).value_or(0);
        break;
    case Kind::Long:
        *std::get<int32_t*>(r) = num::toInt32(num::leadingNumber(text)).value_or(0);
        break;
    case Kind::Colour: {
        const auto v = num::hexOrNumber(text);
        *std::get<int32_t*>(r) = v ? num::toInt32(*v).value_or(0) : 0;
        break;
    }
    // Written with "."; a file written with a decimal comma (by hand or by a
    // version that followed the locale) reads back the same.
    case Kind::SingleLead:
        *std::get<float*>(r) = static_cast<float>(num::leadingNumber(text, u','));
        break;
    case Kind::SingleWhole:
        *std::get<float*>(r) = static_cast<float>(num::wholeNumber(text, u',').value_or(0.0));
        break;
    case Kind::Str: *std::get<QString*>(r) = text; break;
    }
}

QString render(const Key& k, const Settings& cs) {
    Settings& s = const_cast<Settings&>(cs);
    const Ref r = refOf(k, s);
    switch (k.kind) {
    case Kind::Int: return QString::number(*std::get<int16_t*>(r));
    case Kind::Long: return QString::number(*std::get<int32_t*>(r));
    case Kind::Colour: return num::hexText(*std::get<int32_t*>(r));
    case Kind::SingleLead:
    case Kind::SingleWhole: return num::singleText(*std::get<float*>(r));
    case Kind::Str: return *std::get<QString*>(r);
    }
    return {};
}

template <class T> void range(T& v, T lo, T hi, T otherwise) {
    if (v < lo || v > hi) v = otherwise;
}
void flag(int16_t& v) {
    if (v != 0) v = 1;
}

void applyChecks(Settings& s) {
    range<int16_t>(s.GridMode, 0, 2, 0);
    flag(s.TreeIcons);
    flag(s.SoloStudy);
    flag(s.AllowMissing);
    flag(s.ContourProgress);
    range<int16_t>(s.DefaultReps, 1, 30, 2);
    if (s.ReportNumber > 999) s.ReportNumber = 1;
    range<int16_t>(s.NumSF, 2, 7, 4);
    range<int16_t>(s.MainState, 0, 2, 0);
    range<int16_t>(s.ReportMode, 0, 2, 2);
    range<int16_t>(s.ReportColWidth, 8, 32, 10);
    flag(s.ConfirmCancel);
    flag(s.AllowNear);
    flag(s.YkMlabels);
    flag(s.ConShowPlus);
    range<int16_t>(s.TreeFontSize, 0, 2, 0);
    range<int16_t>(s.MainFontSize, 0, 2, 0);
    range<int16_t>(s.CardFontSize, 0, 2, 0);
    flag(s.StandardLatinSquare);
    flag(s.Navigation);
    range<float>(s.PageHeaders, 2, 4, 4);
    range<float>(s.HdrLinePercent, 1, 10, 2);
    range<float>(s.PrinterMargins, 0, 20, 4);
    range<int16_t>(s.ParetoCutoff, 4, 32, 10);
    range<int16_t>(s.RainbowScheme, 0, 1, 0);
    if (s.HeadersFlag < 0) s.HeadersFlag = 0;
    range<int16_t>(s.JPGSize, 0, 3, 0);
    range<int32_t>(s.JPGQuality, 10, 99, 90);
    range<int16_t>(s.TextSize, 6, 32, 10);
    flag(s.ForcePortrait);
    range<int16_t>(s.OptNetSize, 5, 50, 20);
}

QString fileOrDefault(const QString& file) {
    return file.isEmpty() ? paths::settingsFile() : file;
}

} // namespace

QString ReadINI(const QString& section, const QString& key, const QString& def,
                const QString& file) {
    try {
        IniFile ini(file);
        return ini.value(section, key).value_or(def).left(kMaxValue);
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("ReadINI"));
        return {};
    }
}

bool WriteINI(const QString& section, const QString& key, const QString& value,
              const QString& file) {
    try {
        return IniFile::write(file, section, key, value);
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("WriteINI"));
        return false;
    }
}

void ReadSettings(Settings& s, const QString& file) {
    const IniFile ini(fileOrDefault(file));
    for (const Key& k : keyTable()) {
        const QString section = QString::fromLatin1(k.section);
        const QString text = ini.value(section, k.key).value_or(k.def).left(kMaxValue);
        convert(k, text, s);
    }
    applyChecks(s);
}

bool WriteSettings(const Settings& s, const QString& file, QString* why) {
    const QString path = fileOrDefault(file);
    // A file we could not read is not replaced by our defaults (save refuses).
    IniFile ini(path);
    std::vector<Key> order = keyTable();
    // The writer puts DataDir before TextEd.
    for (size_t i = 0; i + 1 < order.size(); ++i)
        if (order[i].key == u"TextEd" && order[i + 1].key == u"DataDir") {
            std::swap(order[i], order[i + 1]);
            break;
        }
    for (const Key& k : order) ini.setValue(QString::fromLatin1(k.section), k.key, render(k, s));
    const bool ok = ini.save();
    if (why) *why = ini.error();
    return ok;
}

QString DefaultTextEditor() {
    for (const char* name : {"xdg-open", "gedit", "gnome-text-editor", "kate", "kwrite",
                             "mousepad", "pluma", "xed", "leafpad", "featherpad"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) return found;
    }
    return QStringLiteral("xdg-open");
}

} // namespace vx
