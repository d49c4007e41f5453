#include "frame/windowregistry.h"

#include <QWidget>
#include <map>

namespace vx {

namespace {

std::map<QString, WindowFactory>& factories() {
    static std::map<QString, WindowFactory> f;
    return f;
}

} // namespace

QStringList DictionaryWindowNames() {
    static const char* const names[] = {
        "frmANOM",      "frmANOVA",     "frmAPR",     "frmAssign",   "frmCalculator",
        "frmCollect",   "frmConProg",   "frmContour2", "frmDesHelp2", "frmDesSel",
        "frmDesWiz1",   "frmFactor",    "frmFilter",  "frmFractional", "frmFXplot",
        "frmGetAxial",  "frmGetCPs",    "frmList",    "frmMain",     "frmMChart",
        "frmMMP",       "frmMultiCon",  "frmNonLin",  "frmPairwise", "frmPrefs",
        "frmPrinter",   "frmProblem",   "frmQuick",   "frmRegress",  "frmResiduals",
        "frmResiduals2", "frmResponse", "frmRSM",     "frmRunChart", "frmRunCheck",
        "frmRunView",   "frmRV",        "frmScree",   "frmSelFac",   "frmSetSeq",
        "frmStudy",     "frmTextLabel", "frmUD1",     "frmUD2",      "frmUD3",
        "frmViewDes",   "frmWiz01",     "frmWiz02",   "frmWiz03",    "frmWiz04",
        "frmWiz05",     "frmWiz06",     "frmWiz07",   "frmWiz08",    "frmXform"};
    QStringList list;
    for (const char* n : names) list << QString::fromLatin1(n);
    return list;
}

void RegisterWindow(const QString& name, WindowFactory factory) {
    factories()[name] = std::move(factory);
}

bool IsWindowRegistered(const QString& name) {
    return factories().count(name) > 0;
}

QStringList RegisteredWindows() {
    QStringList list;
    for (const QString& name : DictionaryWindowNames())
        if (IsWindowRegistered(name)) list << name;
    return list;
}

std::unique_ptr<QWidget> CreateWindow(const QString& name) {
    const auto it = factories().find(name);
    if (it == factories().end() || !it->second) return nullptr;
    return it->second();
}

} // namespace vx
