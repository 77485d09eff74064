#pragma once
// A running application for one test: its own settings file, every message box
// captured (and answered from a queue), helpers to make files and folders and to let
// posted work run.

#include "ManualClock.h"
#include "app/VelApp.h"
#include "app/VelDocManager.h"
#include "gui/frames/LegendStatusBar.h"
#include "gui/frames/MainFrame.h"
#include "gui/framework/DocTemplate.h"
#include "gui/framework/Document.h"
#include "gui/framework/MessageBox.h"
#include "gui/framework/View.h"
#include "platform/QtProfileStore.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vel::test {

// Faces that every test run has (scripts/install-deps.sh installs fonts-dejavu-core):
// the window tests name them instead of taking what the machine's fontconfig prefers.
inline constexpr const char* kPinnedMonospace = "DejaVu Sans Mono";
inline constexpr const char* kPinnedSans = "DejaVu Sans";

inline std::string MakeFolder(const std::string& path) {
    mkdir(path.c_str(), 0700);
    return path;
}

// Lets posted events and deferred deletions run.
inline void Pump() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Records the hints a document sends, as a pane would receive them; left out are the
// panes' own hints (a sorted order, sender set) and the scrolling to a row (ScrollToTop and
// RepaintNow).
class HintRecorder : public CView {
public:
    QWidget* GetWidget() override { return &widget; }
    void OnUpdate(CView* sender, ViewHint hint, CMDIChildWnd*) override {
        if (!sender && hint != ViewHint::ScrollToTop && hint != ViewHint::RepaintNow)
            hints.push_back(hint);
    }
    QWidget widget;
    std::vector<ViewHint> hints;
};

// Answers modal dialogs in the order they open: each one shown is handed to the next
// step of the script once its event loop runs. A dialog the script does not expect
// is recorded and cancelled, so a test never hangs on it.
class DialogScript : public QObject {
public:
    using Step = std::function<void(QDialog&)>;
    DialogScript() { qApp->installEventFilter(this); }
    ~DialogScript() override { qApp->removeEventFilter(this); }

    void Then(Step step) { steps_.push_back(std::move(step)); }
    std::vector<std::string> unexpected;
    bool Done() const { return steps_.empty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dlg = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dlg && dlg->isModal())
            QMetaObject::invokeMethod(
                this, [this, dlg] { Handle(*dlg); }, Qt::QueuedConnection);
        return false;
    }

private:
    void Handle(QDialog& dlg) {
        if (steps_.empty()) {
            unexpected.push_back(dlg.objectName().toStdString());
        } else {
            Step step = std::move(steps_.front());
            steps_.pop_front();
            step(dlg);
        }
        if (dlg.isVisible())
            dlg.reject();
    }
    std::deque<Step> steps_;
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempFolder("velgui");
        ASSERT_FALSE(dir.empty());
        storeFile = QString::fromStdString(dir + "/Vel.conf");
        SetMessageBoxHook([this](const MessageBoxRequest& r) {
            boxes.push_back(r);
            if (answers.empty())
                return int(IDOK);
            int a = answers.front();
            answers.pop_front();
            return a;
        });
    }

    void TearDown() override {
        Stop();
        SetMessageBoxHook(nullptr);
        RemoveTree(dir);
    }

    // Starts the application with these arguments on this test's settings file.
    bool Start(const std::vector<std::string>& args = {}) {
        Stop();
        store = std::make_unique<QtProfileStore>(storeFile, QtProfileStore::Mode::ReadWrite);
        app = std::make_unique<CVelApp>(*store);
        bool ok = app->InitInstance(args);
        Pump();
        return ok;
    }

    // Closes the main window the way the user does, then ends the application.
    void Stop() {
        if (!app)
            return;
        if (app->MainFrame())
            app->MainFrame()->close();
        app->ExitInstance();
        app.reset();
        Pump();
        store.reset();
    }

    std::vector<CDocument*> Documents() const { return app->DocManager()->GetDocuments(); }
    std::string Texts() const {
        std::string all;
        for (const auto& b : boxes)
            all += b.text.toStdString() + "\n---\n";
        return all;
    }

    // Two small folders that differ in one file.
    void MakeFolderPair() {
        left = MakeFolder(dir + "/left");
        right = MakeFolder(dir + "/right");
        WriteFile(left + "/same.txt", "a\n");
        WriteFile(right + "/same.txt", "a\n");
        WriteFile(left + "/only1.txt", "x\n");
    }

    void SaveShot(QWidget* w, const char* name) {
        QDir().mkpath(QStringLiteral(VEL_SHOT_DIR));
        w->grab().save(QStringLiteral(VEL_SHOT_DIR "/%1.png").arg(QLatin1String(name)));
    }

    std::string dir, left, right;
    QString storeFile;
    std::unique_ptr<QtProfileStore> store;
    std::unique_ptr<CVelApp> app;
    std::vector<MessageBoxRequest> boxes;
    std::deque<int> answers;
    // The windows' ticks and waits: the test's, not the wall clock's.
    ManualClock clock;
};

} // namespace vel::test
