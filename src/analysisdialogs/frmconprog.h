#pragma once
// frmConProg: the small window that tells which contour level is being
// traced. It is not modal and has no buttons: the tracing cannot be stopped
// from it, and the main window holds off its document commands meanwhile.

#include "analysis/contourplot.h"

#include <QWidget>
#include <memory>

class QLabel;

namespace vx {

class frmConProg : public QWidget {
    Q_OBJECT
public:
    explicit frmConProg(QWidget* parent = nullptr);

    QLabel* img1 = nullptr;
    QLabel* lblConMsg = nullptr;

    // "<CONPmsg1> Yield = 12.5 ....": the level in the user's number format.
    void Progress(float level, const QString& name);

protected:
    // Over the main window, wherever that is.
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The window as the contour view's watcher: loaded over the main window when
// a chart's tracing starts, unloaded when it ends.
class ContourProgressWindow : public ContourWatcher {
public:
    ContourProgressWindow();
    ~ContourProgressWindow() override;
    void show() override;
    void progress(float level, const QString& name) override;
    void unload() override;
    // The window while it is loaded; null otherwise.
    frmConProg* form() const { return m_form.get(); }

private:
    std::unique_ptr<frmConProg> m_form;
};

} // namespace vx
