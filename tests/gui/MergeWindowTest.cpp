// Merging in the file window: the commands from the keyboard and the pop-up menu, the
// marks of unsaved sides, the questions on closing and at Save, and what is written.

#include "FilePaneSupport.h"
#include "support/TempFiles.h"

#include "core/engine/FileComparison.h"
#include "gui/frames/LegendStatusBar.h"
#include "gui/frames/MainFrame.h"
#include "gui/res/Resource.h"

#include <QMdiArea>
#include <QMenu>
#include <QTest>

#include <unistd.h>

namespace vel::test {
namespace {

class MergeWindowTest : public FilePaneTest {
protected:
    // Opens a and b with the first pane focused, as a user starts.
    void OpenPair(const std::string& a, const std::string& b) {
        ASSERT_TRUE(Open(a, b));
        main = app->MainFrame();
        main->activateWindow();
        QApplication::setActiveWindow(main);
        pane1->setFocus();
        frame->SetActiveView(pane1);
        first = dir + "/a.txt";
        second = dir + "/b.txt";
    }
    QString Title() const { return frame->SubWindow()->windowTitle(); }
    bool StillOpen() const {
        for (CDocument* d : Documents())
            if (d == doc)
                return true;
        return false;
    }

    CMainFrame* main = nullptr;
    std::string first, second;
};

TEST_F(MergeWindowTest, CopyUndoRedoAndSaveFromTheKeyboard) {
    OpenPair(Lines(30, 10), Lines(30) + "extra\n");
    ASSERT_EQ(doc->Data().differenceCount, 2);
    QTest::keyClick(pane1, Qt::Key_F8);
    QTest::keyClick(pane1, Qt::Key_Right, Qt::AltModifier);
    EXPECT_TRUE(doc->SideModified(Side::Right));
    EXPECT_FALSE(doc->SideModified(Side::Left));
    EXPECT_EQ(doc->Data().differenceCount, 1) << "compared again from memory";
    EXPECT_EQ(doc->CaretRow(), 10) << "the row after the copied block";
    EXPECT_TRUE(Title().endsWith(QStringLiteral("b.txt*"))) << Title().toStdString();
    EXPECT_FALSE(Title().contains(QStringLiteral("a.txt*")));
    EXPECT_EQ(ReadAll(second), Lines(30) + "extra\n") << "nothing written before Save";

    QTest::keyClick(pane1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc->Data().differenceCount, 2);
    EXPECT_FALSE(doc->IsModified());
    QTest::keyClick(pane1, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(doc->Data().differenceCount, 1);
    QTest::keyClick(pane1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(doc->Data().differenceCount, 1) << "nothing left to redo";

    // The second block, the right's extra line, taken to the left from the pop-up menu.
    const PaneMetrics m = pane1->Metrics();
    const int extra = doc->rowCount - 1;
    const int shown = extra - pane2->TopRow();
    ASSERT_LT(m.RowY(shown), m.height);
    QTest::mouseClick(pane2->viewport(), Qt::RightButton, {}, RowPoint(m, shown, 200));
    QMenu* menu = pane2->findChild<QMenu*>(QStringLiteral("popup%1").arg(IDR_FILE_POPUP));
    ASSERT_NE(menu, nullptr);
    QAction* toLeft = nullptr;
    for (QAction* a : menu->actions())
        if (a->data().toInt() == ID_COPY_TO_LEFT)
            toLeft = a;
    ASSERT_NE(toLeft, nullptr);
    ASSERT_TRUE(toLeft->isEnabled());
    EXPECT_EQ(doc->CaretRow(), extra);
    toLeft->trigger();
    menu->close();
    EXPECT_EQ(doc->Data().differenceCount, 0);
    EXPECT_TRUE(doc->SideModified(Side::Left));

    QTest::keyClick(pane1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ReadAll(first), Lines(30, 10) + "extra\n");
    EXPECT_EQ(ReadAll(second), Lines(30, 10) + "extra\n");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(Title().contains(QLatin1Char('*')));
    EXPECT_TRUE(boxes.empty()) << Texts();
}

// A window opens with the overview strip active, as nothing has been clicked yet: the
// merge commands reach the first pane from there, and stay off where the pane has
// nothing to do.
TEST_F(MergeWindowTest, MergeCommandsWorkBeforeAPaneIsClicked) {
    ASSERT_TRUE(Open(Lines(30, 10), Lines(30) + "extra\n"));
    main = app->MainFrame();
    ASSERT_EQ(frame->GetActiveView(), strip);
    EXPECT_FALSE(main->ExecuteCommand(ID_EDIT_UNDO)) << "nothing to undo yet";
    EXPECT_FALSE(main->ExecuteCommand(ID_SAVE_CHANGES)) << "nothing to save yet";
    ASSERT_TRUE(main->ExecuteCommand(ID_COPY_ALL_TO_RIGHT));
    QTRY_VERIFY(doc->SideModified(Side::Right));
    EXPECT_EQ(doc->Data().differenceCount, 0);
    ASSERT_TRUE(main->ExecuteCommand(ID_EDIT_UNDO));
    QTRY_VERIFY(!doc->IsModified());
    EXPECT_EQ(doc->Data().differenceCount, 2);
}

// With no block chosen, the first block the pane shows is the one taken across.
TEST_F(MergeWindowTest, WithoutACaretTheFirstBlockShownIsCopied) {
    OpenPair(Lines(30, 5), Lines(30, 25));
    ASSERT_EQ(doc->CaretRow(), -1);
    QTest::keyClick(pane1, Qt::Key_Left, Qt::AltModifier);
    ASSERT_EQ(doc->Data().differenceCount, 1);
    EXPECT_TRUE(doc->SideModified(Side::Left));
    RowText text;
    const ResultRow row = doc->Row(Side::Left, 4, text);
    EXPECT_EQ(row.lineNo, 5);
    EXPECT_EQ(std::string(row.view().substr(0, 6)), "line 5");
}

// Closing the window, Refresh and leaving the program ask Save / Discard / Cancel;
// Cancel keeps everything as it was.
TEST_F(MergeWindowTest, UnsavedChangesAskBeforeTheyGo) {
    OpenPair("a\nb\n", "a\nc\n");
    ASSERT_TRUE(main->ExecuteCommand(ID_COPY_ALL_TO_RIGHT));
    ASSERT_TRUE(doc->SideModified(Side::Right));

    answers = {IDCANCEL};
    frame->SubWindow()->close();
    Pump();
    ASSERT_TRUE(StillOpen());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.indexOf(QString::fromStdString(second)), -1);
    EXPECT_EQ(boxes[0].type & 0x0F, unsigned(MB_SAVEDISCARDCANCEL));

    answers = {IDCANCEL};
    main->ExecuteCommand(ID_REFRESH);
    EXPECT_TRUE(doc->SideModified(Side::Right)) << "Refresh cancelled";
    answers = {IDCANCEL};
    main->close();
    Pump();
    EXPECT_TRUE(main->isVisible());
    ASSERT_TRUE(StillOpen());
    EXPECT_EQ(boxes.size(), 3u);

    answers = {IDYES};
    main->ExecuteCommand(ID_FILE_CLOSE);
    Pump();
    EXPECT_FALSE(StillOpen());
    EXPECT_EQ(ReadAll(second), "a\nb\n");

    OpenPair("a\nb\n", "a\nc\n");
    ASSERT_TRUE(main->ExecuteCommand(ID_COPY_ALL_TO_RIGHT));
    answers = {IDNO};
    frame->SubWindow()->close();
    Pump();
    EXPECT_FALSE(StillOpen());
    EXPECT_EQ(ReadAll(second), "a\nc\n") << "discarded";
}

TEST_F(MergeWindowTest, AFileChangedOnDiskIsNotOverwrittenWithoutAsking) {
    OpenPair("a\nb\n", "a\nc\n");
    doc->SetCaretRow(1);
    ASSERT_TRUE(main->ExecuteCommand(ID_COPY_TO_RIGHT));
    WriteFile(second, "changed elsewhere\n");
    answers = {IDNO};
    ASSERT_TRUE(main->ExecuteCommand(ID_SAVE_CHANGES));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.indexOf(QStringLiteral("changed on disk")), -1);
    EXPECT_EQ(ReadAll(second), "changed elsewhere\n");
    EXPECT_TRUE(doc->SideModified(Side::Right));
    answers = {IDYES};
    main->ExecuteCommand(ID_SAVE_CHANGES);
    EXPECT_EQ(ReadAll(second), "a\nb\n");
    EXPECT_FALSE(doc->IsModified());
}

// A side whose file went before Save is offered Save As; the side then stands for the
// new file, in the header and the title.
TEST_F(MergeWindowTest, AFileDeletedBeforeSaveIsSavedUnderAnotherName) {
    OpenPair("a\nb\n", "a\nc\n");
    ASSERT_TRUE(main->ExecuteCommand(ID_COPY_ALL_TO_RIGHT));
    ASSERT_EQ(::unlink(second.c_str()), 0);
    const std::string other = dir + "/saved.txt";
    std::string offered;
    app->chooseSaveSidePath = [&](const std::string& current) {
        offered = current;
        return other;
    };
    answers = {IDYES};
    main->ExecuteCommand(ID_SAVE_CHANGES);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.indexOf(QStringLiteral("no longer exists")), -1);
    EXPECT_EQ(offered, second);
    EXPECT_EQ(ReadAll(other), "a\nb\n");
    EXPECT_EQ(doc->SecondPath(), other);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(Title().endsWith(QStringLiteral("saved.txt"))) << Title().toStdString();
}

TEST_F(MergeWindowTest, ASideIsNeverSavedOverTheOtherSidesFile) {
    OpenPair("a\nb\n", "a\nc\n");
    ASSERT_TRUE(main->ExecuteCommand(ID_COPY_ALL_TO_RIGHT));
    const std::string link = dir + "/link.txt";
    ASSERT_EQ(::symlink(first.c_str(), link.c_str()), 0);
    const std::string other = dir + "/saved.txt";
    // The left file by its name and through a link; then, asked again, another name.
    for (const std::string& target : {first, link}) {
        SCOPED_TRACE(target);
        boxes.clear();
        std::vector<std::string> chosen = {target, other};
        app->chooseSaveSidePath = [&](const std::string&) {
            const std::string next = chosen.front();
            chosen.erase(chosen.begin());
            return next;
        };
        answers = {target == first ? IDNO : IDYES};
        main->ExecuteCommand(ID_SAVE_RIGHT_AS);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.indexOf(QStringLiteral("other side")), -1)
            << boxes[0].text.toStdString();
        EXPECT_EQ(ReadAll(first), "a\nb\n") << "the left file untouched";
        EXPECT_EQ(doc->FirstPath(), first);
    }
    EXPECT_EQ(ReadAll(other), "a\nb\n") << "saved under the name given next";
    EXPECT_EQ(doc->SecondPath(), other);
    EXPECT_EQ(ReadAll(second), "a\nc\n");
}

TEST_F(MergeWindowTest, ACharacterTheRightSideCannotHoldIsRefused) {
    app->settings.ReadModeL = 4; // UTF-8
    app->settings.ReadModeR = 0; // Shift-JIS
    OpenPair("one\ncafé\n", "one\ntwo\n");
    ASSERT_TRUE(doc->CopyBlock(1, Side::Right));
    main->ExecuteCommand(ID_SAVE_CHANGES);
    ASSERT_EQ(boxes.size(), 1u);
    const QString text = boxes[0].text;
    EXPECT_NE(text.indexOf(QStringLiteral("Line 2")), -1) << text.toStdString();
    EXPECT_NE(text.indexOf(QStringLiteral("U+00E9")), -1) << text.toStdString();
    EXPECT_NE(text.indexOf(QStringLiteral("Shift-JIS")), -1) << text.toStdString();
    EXPECT_EQ(ReadAll(second), "one\ntwo\n");
    EXPECT_TRUE(doc->SideModified(Side::Right));
}

TEST_F(MergeWindowTest, BinaryComparisonsAndRangesCannotBeMerged) {
    const struct {
        const char* name;
        void (*set)(VelSettings&);
    } cases[] = {{"binary", [](VelSettings& s) { s.BinMode = 1; }},
                 {"row range", [](VelSettings& s) { s.LineEnd2 = 5; }},
                 {"column range", [](VelSettings& s) { s.AreaEnd = 3; }}};
    for (const auto& c : cases) {
        VelSettings kept = app->settings;
        c.set(app->settings);
        OpenPair("a\nb\n", "a\nc\n");
        for (int id : {ID_COPY_TO_RIGHT, ID_COPY_TO_LEFT, ID_COPY_ALL_TO_RIGHT, ID_EDIT_UNDO,
                       ID_SAVE_CHANGES})
            EXPECT_FALSE(main->ExecuteCommand(id)) << c.name << " " << id;
        EXPECT_FALSE(doc->CopyBlock(1, Side::Right)) << c.name;
        const QString reason = doc->MergeBlockedReason();
        EXPECT_TRUE(reason.startsWith(QStringLiteral("Merging is off"))) << c.name;
        EXPECT_EQ(main->GetStatusBar()->GetPaneText(0), reason) << c.name;
        EXPECT_FALSE(doc->IsModified());
        main->ExecuteCommand(ID_FILE_CLOSE);
        Pump();
        // The message was the closed comparison's: it goes with it.
        EXPECT_EQ(main->GetStatusBar()->GetPaneText(0), QString()) << c.name;
        app->settings = kept;
    }
    // A message shown since, by something else, stays when the comparison closes.
    VelSettings kept = app->settings;
    app->settings.BinMode = 1;
    OpenPair("a\nb\n", "a\nc\n");
    ASSERT_FALSE(main->GetStatusBar()->GetPaneText(0).isEmpty());
    app->SetStatusPaneText(0, QStringLiteral("later"));
    main->ExecuteCommand(ID_FILE_CLOSE);
    Pump();
    EXPECT_EQ(main->GetStatusBar()->GetPaneText(0), QStringLiteral("later"));
    app->settings = kept;
    EXPECT_TRUE(boxes.empty()) << Texts();
}

TEST_F(MergeWindowTest, AComparisonsMessageFollowsItsWindow) {
    // One comparison with a message of its own (merging is off under a row range), one
    // without, and a text shown by something else.
    VelSettings kept = app->settings;
    app->settings.LineEnd2 = 5;
    OpenPair("a\nb\n", "a\nc\n");
    CFileVelDoc* ranged = doc;
    const QString reason = ranged->MergeBlockedReason();
    ASSERT_FALSE(reason.isEmpty());
    app->settings = kept;
    WriteFile(dir + "/c.txt", "x\n");
    WriteFile(dir + "/d.txt", "y\n");
    ASSERT_TRUE(OpenPaths(dir + "/c.txt", dir + "/d.txt"));
    main = app->MainFrame();
    CFileVelDoc* plain = doc;
    const auto pane0 = [&] { return main->GetStatusBar()->GetPaneText(0); };
    const auto activate = [&](CFileVelDoc* d) {
        main->mdiArea()->setActiveSubWindow(d->GetFrames().at(0)->SubWindow());
        Pump();
    };
    EXPECT_EQ(pane0(), QString()) << "the other window's message went with it";
    activate(ranged);
    EXPECT_EQ(pane0(), reason);
    activate(plain);
    EXPECT_EQ(pane0(), QString());
    app->SetStatusPaneText(0, QStringLiteral("later"));
    activate(ranged);
    EXPECT_EQ(pane0(), reason) << "a window's own message is shown over any text";
    activate(plain);
    app->SetStatusPaneText(0, QStringLiteral("later"));
    main->ExecuteCommand(ID_WINDOW_NEXT);
    Pump();
    EXPECT_EQ(pane0(), reason) << "by the key's command too";
    // Closing the window with the message brings back the one without: nothing stays.
    main->ExecuteCommand(ID_FILE_CLOSE);
    Pump();
    EXPECT_EQ(pane0(), QString());
    EXPECT_TRUE(boxes.empty()) << Texts();
}

} // namespace
} // namespace vel::test
