#pragma once
// The design selection as the setup windows open it (the study editor, the
// wizard's design page and the quick study): modally, on DlgStudy. True
// when a design was chosen and built into DlgStudy. Tests put a design of
// their own in its place.

#include <functional>

class QWidget;

namespace vx {

std::function<bool(QWidget* parent)>& SetupDesignSelection();

} // namespace vx
