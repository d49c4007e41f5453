#pragma once
// A small window that shows one of the shipped help pages.

#include <QWidget>

class QTextBrowser;

namespace mockmill {

class frmHelp : public QWidget {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);

    // Shows the page (an HTML file) and brings the window to the front.
    void showPage(const QString& path);

    QTextBrowser* txtPage = nullptr;
};

} // namespace mockmill
