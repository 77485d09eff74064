// The progress window: its place over the status bar, the abort question, the end of
// a comparison handed to the document, and Save Results.

#include "GuiTestSupport.h"

#include "core/paths/CompareKey.h"
#include "core/folders/DirItem.h"
#include "gui/documents/DirVelDoc.h"
#include "gui/documents/ProgressDlg.h"
#include "gui/res/Resource.h"
#include "platform/CompareState.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace vel::test {
namespace {

TEST(ProgressLayoutTest, ANarrowStatusBarShrinksTheWindowAndTheBar) {
    const QSize design(400, 20);
    const int cancel = 80;
    const struct {
        QRect statusBar;
        int width, bar;
    } cases[] = {
        // R is the bar less 1 pixel all round; A = width(R) - 32.
        {QRect(10, 500, 1000, 22), 400, 320},
        {QRect(10, 500, 434, 22), 400, 320}, // A = 400: the design stays
        {QRect(10, 500, 433, 22), 399, 315}, // A = 399: shrunk
        {QRect(0, 300, 200, 22), 166, 82},
    };
    for (const auto& c : cases) {
        CProgressDlg::Layout l = CProgressDlg::LayoutOver(c.statusBar, design, cancel);
        EXPECT_EQ(l.dialog.width(), c.width) << c.statusBar.width();
        EXPECT_EQ(l.dialog.height(), design.height());
        EXPECT_EQ(l.barWidth, c.bar) << c.statusBar.width();
        EXPECT_EQ(l.dialog.topLeft(), c.statusBar.topLeft() + QPoint(2, 1));
    }
}

// Acts on the progress window when its first progress message arrives, while the
// worker is still running or has just posted its end.
class ProgressWatcher : public QObject {
public:
    std::function<void(CProgressDlg&)> onFirstProgress;
    QRect shownAt;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* dlg = qobject_cast<CProgressDlg*>(o);
        if (dlg && e->type() == QEvent::Show && !hooked_) {
            hooked_ = true;
            shownAt = dlg->geometry();
            connect(dlg, &CProgressDlg::progressed, dlg, [this, dlg](int) {
                if (!onFirstProgress)
                    return;
                auto act = std::move(onFirstProgress);
                onFirstProgress = nullptr;
                act(*dlg);
            });
        }
        return false;
    }

private:
    bool hooked_ = false;
};

class AbortTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        left = MakeFolder(dir + "/big1");
        right = MakeFolder(dir + "/big2");
        for (int i = 0; i < 400; ++i) {
            WriteFile(left + "/f" + std::to_string(i), std::to_string(i));
            WriteFile(right + "/f" + std::to_string(i), std::to_string(i));
        }
        qApp->installEventFilter(&watcher);
    }
    void TearDown() override {
        qApp->removeEventFilter(&watcher);
        AppTest::TearDown();
    }
    ProgressWatcher watcher;
};

TEST_F(AbortTest, CancelThenOkInReallyAbortClosesTheComparison) {
    ASSERT_TRUE(Start());
    bool abortAfterCancel = true;
    watcher.onFirstProgress = [&](CProgressDlg& dlg) {
        answers = {IDCANCEL};
        dlg.OnCancel();
        abortAfterCancel = CProgressDlg::AbortRequested();
        answers = {IDOK};
        dlg.OnCancel();
    };
    CDocument* doc = app->OpenDocumentFile(JoinCompareKey(left, right));
    EXPECT_FALSE(abortAfterCancel);
    ASSERT_EQ(boxes.size(), 2u) << Texts();
    for (const auto& b : boxes) {
        EXPECT_EQ(b.text.toStdString(), "Really Abort?");
        EXPECT_EQ(b.caption.toStdString(), "Vel");
        EXPECT_EQ(b.type & 0x0F, unsigned(MB_OKCANCEL));
    }
    EXPECT_TRUE(CProgressDlg::AbortRequested());
    EXPECT_EQ(clock.waits, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(300)})
        << "the pause after the abort, once";
    // The document asked for its window to close; nothing of the result is shown.
    EXPECT_TRUE(doc == nullptr || static_cast<CComVelDoc*>(doc)->IsClosing());
    Pump();
    EXPECT_TRUE(Documents().empty());
    EXPECT_FALSE(CProgressDlg::IsComparing());
}

TEST_F(AbortTest, CancelAloneLetsTheComparisonFinish) {
    ASSERT_TRUE(Start());
    watcher.onFirstProgress = [&](CProgressDlg& dlg) {
        answers = {IDCANCEL};
        dlg.OnCancel();
        // Esc is the Cancel button too, and never closes the window by itself.
        answers = {IDCANCEL};
        dlg.reject();
        EXPECT_TRUE(dlg.isVisible());
    };
    CDocument* doc = app->OpenDocumentFile(JoinCompareKey(left, right));
    ASSERT_NE(doc, nullptr);
    Pump();
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(static_cast<CComVelDoc*>(doc)->rowCount, 401);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(clock.waits.empty()) << "no pause without an abort";
}

TEST_F(AbortTest, TheWindowLiesOverTheStatusBar) {
    ASSERT_TRUE(Start());
    app->MainFrame()->resize(900, 600);
    Pump();
    CDocument* doc = app->OpenDocumentFile(JoinCompareKey(left, right));
    ASSERT_NE(doc, nullptr);
    QWidget* bar = app->MainFrame()->GetStatusBar();
    const QPoint barTop = bar->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(watcher.shownAt.topLeft(), barTop + QPoint(2, 1));
    EXPECT_LE(watcher.shownAt.width(), bar->width() - 34);
}

// A document whose worker never starts: the test posts its end by hand, so that the
// end can arrive before, during or after the abort question.
class HandDrivenDoc : public CComVelDoc {
public:
    using CComVelDoc::CComVelDoc;
    bool BeginCompareThread() override { return true; }
    void OnCompareDone(JobEnd end) override { ends.push_back(end); }
    std::vector<JobEnd> ends;
};

class AbortQuestionTest : public AppTest {
protected:
    // Runs the progress window; `during` acts while it is up. Returns whether the
    // window closed (DoModal returned) by the time the test let go of it.
    bool RunWindow(const std::function<void(CProgressDlg&)>& during) {
        dlg = std::make_unique<CProgressDlg>(*doc, app->MainFrame(), nullptr);
        bool closed = false;
        QTimer::singleShot(0, dlg.get(), [&] {
            during(*dlg);
            closed = !dlg->isVisible();
            if (!closed) {
                // Let go: the end the worker would post, so that the test can end.
                PostEnd(0);
                Pump();
                if (dlg->isVisible())
                    dlg->done(QDialog::Rejected); // stuck for good: end the test
            }
        });
        dlg->DoModal();
        return closed;
    }
    void PostEnd(std::intptr_t code) {
        AppMessageEvent done(WM_APP_COMPARE_DONE, code, 0);
        QCoreApplication::sendEvent(dlg.get(), &done);
    }
    std::unique_ptr<HandDrivenDoc> doc;
    std::unique_ptr<CProgressDlg> dlg;
};

TEST_F(AbortQuestionTest, TheWindowClosesOnceTheQuestionClosesAfterTheEnd) {
    ASSERT_TRUE(Start());
    enum When { Before, During, After };
    const struct {
        When end;
        int answer;
        bool closedAtOnce;
    } cases[] = {
        {Before, IDCANCEL, true}, {Before, IDOK, true},     {During, IDCANCEL, true},
        {During, IDOK, true},     {After, IDCANCEL, false}, {After, IDOK, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.end) + " answer " + std::to_string(c.answer));
        doc = std::make_unique<HandDrivenDoc>(*app);
        SetMessageBoxHook([&](const MessageBoxRequest& r) {
            EXPECT_EQ(r.text.toStdString(), "Really Abort?");
            if (c.end == During)
                PostEnd(0);
            return c.answer;
        });
        const bool closed = RunWindow([&](CProgressDlg& d) {
            if (c.end == Before)
                PostEnd(0);
            if (d.isVisible())
                d.OnCancel();
        });
        EXPECT_EQ(closed, c.closedAtOnce);
        ASSERT_EQ(doc->ends.size(), 1u) << "the end reaches the document once";
        const bool confirmed = c.answer == IDOK && c.end != Before;
        EXPECT_EQ(CProgressDlg::AbortRequested(), confirmed);
        // A job that finished after the abort was confirmed shows no result.
        const bool endAfterConfirmation = confirmed && c.end == After;
        EXPECT_EQ(static_cast<int>(doc->ends[0]),
                  static_cast<int>(endAfterConfirmation ? JobEnd::Aborted : JobEnd::Finished));
        EXPECT_FALSE(CProgressDlg::IsComparing());
        dlg.reset();
    }
}

// A worker that cannot be started ends the comparison as a failure, with its message:
// no result is shown as if the paths had been compared, and no other message follows.
// A tree level that cannot be listed stays closed in a window that stays.
TEST_F(AppTest, AComparisonWhoseWorkerCannotStartEndsWithItsMessage) {
    MakeFolderPair();
    MakeFolder(left + "/sub");
    MakeFolder(right + "/sub");
    WriteFile(left + "/sub/f", "a\n");
    WriteFile(right + "/sub/f", "b\n");
    const struct {
        const char* what;
        std::string first, second;
        const char* message;
    } cases[] = {
        {"files", left + "/only1.txt", left + "/same.txt",
         "The compare thread could not be started. Unknown Error!"},
        {"folders", left, right,
         "The compare thread can not be started. Please restart this application."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Start());
        boxes.clear();
        int asked = 0;
        app->startWorker = [&](std::function<void()>) {
            ++asked;
            return false;
        };
        app->OpenDocumentFile(JoinCompareKey(c.first, c.second));
        Pump();
        EXPECT_EQ(asked, 1);
        ASSERT_EQ(boxes.size(), 1u) << Texts();
        EXPECT_EQ(boxes[0].text.toStdString(), c.message);
        EXPECT_TRUE(Documents().empty()) << "no window shows a result";
        EXPECT_FALSE(CProgressDlg::IsComparing());
        Stop();
    }

    ASSERT_TRUE(Start());
    app->settings.FolderTree = 1;
    app->settings.CheckNestDir = 0;
    auto* doc = dynamic_cast<CDirVelDoc*>(app->OpenDocumentFile(JoinCompareKey(left, right)));
    ASSERT_NE(doc, nullptr);
    Pump();
    const int rows = static_cast<int>(doc->DisplayOrder().size());
    int sub = -1;
    for (int r = 0; r < rows; ++r)
        if (doc->Item(Side::Left, r).Name == "sub")
            sub = r;
    ASSERT_GE(sub, 0);
    ASSERT_EQ(doc->ExpanderOf(sub), CDirVelDoc::Expander::Closed);
    boxes.clear();
    app->startWorker = [](std::function<void()>) { return false; };
    EXPECT_FALSE(doc->SetRowOpen(sub, true, false));
    Pump();
    ASSERT_EQ(boxes.size(), 1u) << Texts();
    EXPECT_EQ(Documents().size(), 1u);
    EXPECT_EQ(static_cast<int>(doc->DisplayOrder().size()), rows);
    EXPECT_EQ(doc->ExpanderOf(sub), CDirVelDoc::Expander::Closed);
}

class SaveTest : public AppTest {};

TEST_F(SaveTest, AFailedSaveNamesThePath) {
    MakeFolderPair();
    ASSERT_TRUE(Start({left, right}));
    auto* doc = dynamic_cast<CComVelDoc*>(Documents().at(0));
    ASSERT_NE(doc, nullptr);
    const std::string target = dir + "/no-such-folder/report.txt";
    app->chooseSavePath = [&] { return target; };
    EXPECT_TRUE(app->MainFrame()->ExecuteCommand(ID_FILE_SAVE));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(), "Fail to Save File!\n" + target);
    boxes.clear();
    app->chooseSavePath = [] { return std::string(); };
    EXPECT_TRUE(app->MainFrame()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_TRUE(boxes.empty()) << "a cancelled dialog saves nothing";
}

TEST_F(SaveTest, TheExtensionChoosesTheReport) {
    MakeFolderPair();
    ASSERT_TRUE(Start({left, right}));
    auto* doc = dynamic_cast<CComVelDoc*>(Documents().at(0));
    ASSERT_NE(doc, nullptr);
    const struct {
        const char* name;
        const char* start; // of the first line
    } cases[] = {{"r.XML", "<?xml"},
                 {"r.xml", "<?xml"},
                 {"r.xml.txt", "[1] : "},
                 {"r", "[1] : "},
                 {"r.html", "<!DOCTYPE html>"},
                 {"r.HTM", "<!DOCTYPE html>"},
                 {"r.html.txt", "[1] : "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        EXPECT_TRUE(doc->SaveResultsTo(path)) << Texts();
        std::ifstream in(path);
        std::string first;
        std::getline(in, first);
        EXPECT_EQ(first.rfind(c.start, 0), 0u) << first;
    }
}

} // namespace
} // namespace vel::test
