#pragma once
// The About box: the program icon, the version text (core/Version.h) and the build date.

#include <QDialog>

namespace vel {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

// "Last Update : " and the build date ("Feb  7 2006").
QString AboutLastUpdateText();

} // namespace vel
