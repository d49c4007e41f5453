#include "platform/msgbox.h"

#include "platform/vxerror.h"

namespace vx {

namespace {
QString product() { return QString::fromLatin1(ProductTitle); }
} // namespace

void InfoBox(const QString& text) { ui().show(BoxKind::Info, product(), text); }

void ErrorBox(const QString& text) { ui().show(BoxKind::Error, product(), text); }

bool OkCancelBox(const QString& text) {
    return ui().show(BoxKind::OkCancel, product(), text) == Answer::Ok;
}

bool WizardYesNo(const QString& text) {
    return ui().show(BoxKind::PlainYesNo, QStringLiteral("Varidex Wizard"), text) == Answer::Yes;
}

int AskYesNo(const QString& text) {
    return ui().show(BoxKind::YesNo, product(), text) == Answer::Yes ? vbYes : vbNo;
}

bool WarnYesNo(const QString& text) {
    return ui().show(BoxKind::WarnYesNo, product() + QStringLiteral(" - Warning!"), text) ==
           Answer::Yes;
}

bool AskYesNoHelp(const QString& text, int helpContext) {
    ui().restoreCursor();
    return ui().show(BoxKind::YesNoHelp, QString::fromLatin1(ShortTitle), text, helpContext) ==
           Answer::Yes;
}

Answer AskYesNoCancel(const QString& text) {
    return ui().show(BoxKind::YesNoCancel, product(), text);
}

void ReportError(const QString& description, const QString& tag) {
    ErrorBox(description + QStringLiteral(" [") + tag + QStringLiteral("]"));
}

void ReportError(const std::exception& e, const QString& tag) {
    if (const auto* vxe = dynamic_cast<const VxError*>(&e))
        ReportError(vxe->description(), tag);
    else
        ReportError(QString::fromLocal8Bit(e.what()), tag);
}

} // namespace vx
