#include "model/contrast.h"

#include "model/coefcode.h"
#include "model/study.h"
#include "platform/numtext.h"
#include "platform/vxerror.h"

namespace vx {

void Contrast::Clear() {
    sName.clear();
    sMain.clear();
    sLevels.clear();
    sAliases.clear();
    iMain = 0;
    bPooled = false;
}

void Contrast::InitLevels(int runs) {
    sLevels.clear();
    for (int r = 0; r < runs; ++r)
        sLevels += coef::zeroPair();
}

void Contrast::fSetLevel(int run, float value) {
    if (run < 1) return;
    const auto pair = coef::encode(value);
    if (!pair)
        throw VxError(ErrInvalidCall,
                      QStringLiteral("The contrast coefficient %1 cannot be stored: a coefficient "
                                     "must be a whole number from -99 to 99 or a fraction from "
                                     "0.1 to 8.191 in size")
                          .arg(num::userSingleText(value)));
    while (sLevels.size() < 2 * run)
        sLevels += coef::zeroPair();
    sLevels[2 * run - 2] = pair->at(0);
    sLevels[2 * run - 1] = pair->at(1);
}

float Contrast::fGetLevel(int run) const {
    if (run < 1 || 2 * run > sLevels.size()) return 0.0f;
    return coef::decode(sLevels[2 * run - 2], sLevels[2 * run - 1]);
}

QString Contrast::GetMainInteraction(const Study& owner) const {
    QString text;
    bool afterDigit = false;
    for (const QChar c : sMain) {
        if (c >= u'0' && c <= u'9') {
            if (afterDigit) text += QStringLiteral(", ");
            try {
                text += owner.GetPFactorLevelText(owner.GetFactorKey(iMain), c.digitValue());
            } catch (const VxError&) {
            }
            afterDigit = true;
        } else {
            if (c == u'v') text += QStringLiteral(" v ");
            afterDigit = false;
        }
    }
    return text;
}

void Contrast::SetName(int i) {
    sName = coef::contrastLetter(i);
}

QString Contrast::GetName(int i) const {
    return coef::contrastLetter(i);
}

} // namespace vx
