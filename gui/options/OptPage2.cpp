#include "gui/options/OptPage2.h"

#include "core/settings/Settings.h"
#include "gui/dialogs/PathSelection.h"
#include "gui/framework/QtText.h"
#include "gui/res/ControlIds.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vel {
namespace {
// The longest path a folder browser hands back, as the system's path buffer.
constexpr int kMaxPath = 260;
// The edit boxes take what the store may hold.
constexpr int kMaxText = 32767;
} // namespace

COptPage2::COptPage2(VelSettings& values, QWidget* parent) : COptPage(values, parent) {
    auto* twoPaths = Check(IDC_SHOW_2PATHS_DLG, "Display two path &Dialog On Selecting Paths");
    auto* grid = new QGridLayout;
    const struct {
        int edit, button;
        const char* label;
    } rows[] = {{IDC_INIT_PATH, IDC_INIT_PATH_REF, "&Initial Path Select : (1:Left)"},
                {IDC_INIT_PATH2, IDC_INIT_PATH2_REF, "Initial Path Select : (&2:Right)"},
                {IDC_EDITOR_PATH, IDC_EDITOR_PATH_REF, "Registered &Editor :"}};
    int r = 0;
    for (const auto& row : rows) {
        QLineEdit* edit = Edit(row.edit, 320);
        QPushButton* ref = Button(row.button, "Ref...");
        grid->addWidget(Text(row.label, edit), r++, 0, 1, 2);
        grid->addWidget(edit, r, 0);
        grid->addWidget(ref, r++, 1);
        if (row.edit == IDC_EDITOR_PATH)
            connect(ref, &QPushButton::clicked, this, [this] { OnBrowseEditor(); });
        else
            connect(ref, &QPushButton::clicked, this, [this, e = row.edit] { OnBrowseFolder(e); });
    }
    grid->addWidget(Text("  You can use Argument, %P as FilePath,  %L as LineNum,  \n"
                         "  e.g. gedit +%L \"%P\"  (put \"%P\" in quotes for paths with blanks)"),
                    r++, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(twoPaths);
    layout->addLayout(grid);
    layout->addWidget(
        Check(IDC_DONT_ADD_MRU_FROM_FOLDER, "Don't Add to Recent Compare List from Folder Pane."));
    layout->addStretch();
}

QString COptPage2::Caption() const {
    return VelTr("Path");
}

void COptPage2::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, Control<QCheckBox>(IDC_SHOW_2PATHS_DLG), s_.CheckShow2PathsDlg);
    DDX_Text(dx, Control<QLineEdit>(IDC_INIT_PATH), s_.InitPath, kMaxText);
    DDX_Text(dx, Control<QLineEdit>(IDC_INIT_PATH2), s_.InitPath2, kMaxText);
    DDX_Text(dx, Control<QLineEdit>(IDC_EDITOR_PATH), s_.EditorPath, kMaxText);
    DDX_Check(dx, Control<QCheckBox>(IDC_DONT_ADD_MRU_FROM_FOLDER), s_.DontAdd2MRUfromFolder);
}

void COptPage2::OnBrowseFolder(int editId) {
    QLineEdit* edit = Control<QLineEdit>(editId);
    const std::string start = FromQt(edit->text());
    std::string folder;
    const bool ok = browseFolder ? browseFolder(start, folder)
                                 : BrowseForFolder(this, kMaxPath, start, QString(), folder);
    if (ok)
        edit->setText(ToQt(folder));
}

void COptPage2::OnBrowseEditor() {
    std::string file;
    bool ok = false;
    if (chooseEditor) {
        ok = chooseEditor(file);
    } else {
        QFileDialog dialog(this);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("exe"));
        dialog.setNameFilters({VelTr("Execute Files (*.exe)"), VelTr("All Files (*)")});
        // Programs on this system carry no extension: all files are offered first.
        dialog.selectNameFilter(VelTr("All Files (*)"));
        SizeFileDialog(dialog);
        ok = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
        if (ok)
            file = FromQt(dialog.selectedFiles().front());
    }
    if (ok)
        Control<QLineEdit>(IDC_EDITOR_PATH)->setText(ToQt(file));
}

} // namespace vel
