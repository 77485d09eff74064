#include "gui/dialogs/AboutDlg.h"

#include "core/Version.h"
#include "gui/framework/QtText.h"
#include "gui/res/AppIcons.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace vel {

QString AboutLastUpdateText() {
    return VelTr("Last Update : ") + QString::fromLatin1(__DATE__);
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(VelTr("Version Infomation (Vel)"));
    setObjectName(QStringLiteral("dialog100"));
    auto* grid = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    grid->addWidget(icon, 0, 0, 2, 1);
    grid->addWidget(new QLabel(QString::fromLatin1(kVersionText), this), 0, 1);
    auto* date = new QLabel(AboutLastUpdateText(), this);
    date->setObjectName(QStringLiteral("lastUpdate"));
    grid->addWidget(date, 1, 1);
    auto* ok = new QPushButton(VelTr("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(ok, 0, 2);
}

} // namespace vel
