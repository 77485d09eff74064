#pragma once
// The options sheet under test: the application on a real settings file in a
// temporary XDG_CONFIG_HOME, every store write recorded in order, and Set Option run
// with the test acting on the sheet in place of the user.

#include "GuiTestSupport.h"

#include "gui/options/OptPage.h"
#include "gui/options/OptPage1.h"
#include "gui/options/OptPage2.h"
#include "gui/options/OptPage3.h"
#include "gui/options/OptPage4.h"
#include "gui/options/OptPage5.h"
#include "gui/options/OptSheetDlg.h"
#include "gui/res/Resource.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>

namespace vel::test {

// Passes everything to the real store and keeps the names of the writes in order.
class RecordingStore : public ProfileStore {
public:
    explicit RecordingStore(ProfileStore& inner) : inner_(inner) {}
    int GetProfileInt(const std::string& s, const std::string& k, int def) override {
        return inner_.GetProfileInt(s, k, def);
    }
    std::string GetProfileString(const std::string& s, const std::string& k,
                                 const std::string& def) override {
        return inner_.GetProfileString(s, k, def);
    }
    bool WriteProfileInt(const std::string& s, const std::string& k, int v) override {
        writes.push_back(s + "/" + k);
        return inner_.WriteProfileInt(s, k, v);
    }
    bool WriteProfileString(const std::string& s, const std::string& k,
                            const std::string& v) override {
        writes.push_back(s + "/" + k);
        return inner_.WriteProfileString(s, k, v);
    }
    std::vector<std::string> writes;

private:
    ProfileStore& inner_;
};

inline QLineEdit* EditOf(COptPage* page, int id) {
    return page->Control<QLineEdit>(id);
}

class OptionsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(MakeFolder(dir + "/config")));
        storeFile = QtProfileStore::DefaultFileName();
    }
    void TearDown() override {
        AppTest::TearDown();
        recorder.reset();
        qputenv("XDG_CONFIG_HOME", oldConfig_);
    }

    // Starts the application on the settings file, its writes recorded.
    bool StartRecorded(const std::vector<std::string>& args = {}) {
        Stop();
        store = std::make_unique<QtProfileStore>(storeFile, QtProfileStore::Mode::ReadWrite);
        recorder = std::make_unique<RecordingStore>(*store);
        app = std::make_unique<CVelApp>(*recorder);
        const bool ok = app->InitInstance(args);
        Pump();
        return ok;
    }

    // Runs Set Option through the main window's command; `act` plays the user and
    // then OK is pressed (ok) or Cancel. True when the sheet was accepted.
    bool RunSheet(const std::function<void(COptSheetDlg&)>& act, bool ok = true) {
        bool accepted = false;
        app->runOptionsSheet = [&](COptSheetDlg& sheet) {
            sheet.show();
            act(sheet);
            if (ok)
                sheet.OnOK();
            else
                sheet.OnCancel();
            accepted = sheet.result() == QDialog::Accepted;
            return accepted;
        };
        EXPECT_TRUE(app->MainFrame()->ExecuteCommand(ID_SET_OPTION));
        app->runOptionsSheet = nullptr;
        return accepted;
    }

    QByteArray FileBytes() {
        store->sync();
        QFile f(storeFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The record as a fresh start would load it from the file now.
    VelSettings Reloaded() {
        store->sync();
        QtProfileStore fresh(storeFile, QtProfileStore::Mode::ReadOnly);
        VelSettings s;
        LoadSettings(fresh, s);
        return s;
    }

    std::unique_ptr<RecordingStore> recorder;

private:
    QByteArray oldConfig_;
};

// What SaveOptions would write for a record, key by key, for comparing two records.
inline std::map<std::pair<std::string, std::string>, std::string>
SavedValues(const VelSettings& s) {
    MemoryProfileStore m;
    SaveOptions(m, s);
    return m.values;
}

} // namespace vel::test
