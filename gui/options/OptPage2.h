#pragma once
// Page "Path": the two-path dialog switch, the initial folders of both sides with
// their folder browsers, the registered editor with its file chooser, and the recent
// list switch of folder panes.

#include "gui/options/OptPage.h"

#include <functional>
#include <string>

namespace vel {

class COptPage2 : public COptPage {
    Q_OBJECT
public:
    COptPage2(VelSettings& values, QWidget* parent);
    QString Caption() const override;

    // "Ref..." of the first (1008), second (1011) folder and of the editor (1009).
    void OnBrowseFolder(int editId);
    void OnBrowseEditor();

    // The folder browser and the file chooser (a test may answer instead): true with
    // the choice, false when cancelled.
    std::function<bool(const std::string& start, std::string& folder)> browseFolder;
    std::function<bool(std::string& file)> chooseEditor;

protected:
    void DoDataExchange(CDataExchange& dx) override;
};

} // namespace vel
