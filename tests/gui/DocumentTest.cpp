// What the comparison documents do besides comparing: the Ctrl-held identity test,
// the recent list of openings from a folder pane, drops on a pane, the top row shared
// by the panes of one window, the legend and the About box.

#include "GuiTestSupport.h"

#include "core/Version.h"
#include "core/paths/CompareKey.h"
#include "gui/dialogs/AboutDlg.h"
#include "gui/documents/DirVelDoc.h"
#include "gui/frames/LegendStatusBar.h"
#include "gui/framework/ChildFrame.h"
#include "gui/framework/View.h"
#include "gui/res/Resource.h"
#include "gui/res/Translation.h"
#include "gui/views/DirVelView.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>

namespace vel::test {
namespace {

TEST_F(AppTest, OpeningFilesWithCtrlHeldOnlyTellsWhetherTheyAreIdentical) {
    WriteFile(dir + "/a", "same bytes\n");
    WriteFile(dir + "/b", "same bytes\n");
    WriteFile(dir + "/c", "other bytes\n");
    ASSERT_TRUE(Start());
    app->controlKeyDown = [] { return true; };
    const struct {
        const char* second;
        const char* text;
    } cases[] = {{"/b", " Same File"}, {"/c", " Defferent File"}};
    for (const auto& c : cases) {
        boxes.clear();
        EXPECT_EQ(app->OpenDocumentFile(JoinCompareKey(dir + "/a", dir + c.second)), nullptr);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.toStdString(), c.text);
        EXPECT_EQ(boxes[0].type & 0xF0, unsigned(MB_ICONINFORMATION));
        Pump();
        EXPECT_TRUE(Documents().empty());
    }
}

TEST_F(AppTest, OpeningsFromAFolderPaneMayStayOutOfTheRecentList) {
    MakeFolderPair();
    const std::string third = MakeFolder(dir + "/third");
    ASSERT_TRUE(Start());
    app->settings.DontAdd2MRUfromFolder = 1;
    ASSERT_NE(app->OpenCompareFromFolderPane(left, right), nullptr);
    EXPECT_EQ(app->OpenedFromFolderPane(), 1);
    EXPECT_TRUE(app->RecentList()[0].empty());
    app->settings.DontAdd2MRUfromFolder = 0;
    ASSERT_NE(app->OpenCompareFromFolderPane(left, third), nullptr);
    EXPECT_EQ(app->RecentList()[0], JoinCompareKey(left, third));
    ASSERT_NE(app->OpenDocumentFile(JoinCompareKey(right, third)), nullptr);
    EXPECT_EQ(app->OpenedFromFolderPane(), 0);
}

TEST_F(AppTest, ADropOnAPaneReplacesThatSide) {
    MakeFolderPair();
    const std::string third = MakeFolder(dir + "/third");
    ASSERT_TRUE(Start({left, right}));
    auto* doc = static_cast<CComVelDoc*>(Documents().at(0));
    EXPECT_TRUE(doc->CompareDropped(1, third, "", Side::Right));
    EXPECT_TRUE(doc->CompareDropped(1, third, "", Side::Left));
    EXPECT_FALSE(doc->CompareDropped(0, "", "", Side::Left));
    std::vector<std::string> keys;
    for (CDocument* d : Documents())
        keys.push_back(d->GetPathName());
    EXPECT_EQ(keys,
              (std::vector<std::string>{JoinCompareKey(left, right), JoinCompareKey(left, third),
                                        JoinCompareKey(third, right)}));
}

TEST_F(AppTest, SetTopLineMovesThePanesOfOneWindowOnly) {
    MakeFolderPair();
    for (int i = 0; i < 60; ++i)
        WriteFile(left + "/n" + std::to_string(i), "x");
    ASSERT_TRUE(Start());
    app->MainFrame()->resize(800, 500);
    CDocument* doc = app->OpenDocumentFile(JoinCompareKey(left, right));
    ASSERT_NE(doc, nullptr);
    CDocTemplate* t = doc->GetDocTemplate();
    CMDIChildWnd* second = t->CreateNewFrame(*doc);
    ASSERT_NE(second, nullptr);
    t->InitialUpdateFrame(*second, *doc);
    Pump();
    std::vector<CMDIChildWnd*> frames = doc->GetFrames();
    ASSERT_EQ(frames.size(), 2u);
    static_cast<CComVelDoc*>(doc)->SetTopLine(frames[0], 20);
    for (CView* v : doc->GetViews()) {
        auto* pane = dynamic_cast<CDirVelView*>(v);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->TopRow(), v->GetParentFrame() == frames[0] ? 20 : 0);
    }
    // Scrolling one pane moves its neighbour through the document.
    auto* first = dynamic_cast<CDirVelView*>(frames[1]->GetViews()[0]);
    first->verticalScrollBar()->setValue(7);
    for (CView* v : frames[1]->GetViews())
        EXPECT_EQ(dynamic_cast<CDirVelView*>(v)->TopRow(), 7);
    SaveShot(app->MainFrame(), "main-two-windows-of-one-comparison");
}

TEST_F(AppTest, TheLegendIsPaintedInTheCurrentColours) {
    ASSERT_TRUE(Start());
    CLegendStatusBar* bar = app->MainFrame()->GetStatusBar();
    app->settings.Def1 = 0x0000FF; // red
    app->settings.Move = 0x00FF00; // green
    const QImage shot = bar->grab().toImage();
    bool red = false, green = false;
    for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, shot.height() / 2 + 3);
        red |= c == QColor(255, 0, 0);
        green |= c == QColor(0, 255, 0);
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(green);
    EXPECT_EQ(bar->GetPaneText(2).toStdString(), " Def. 1 ");
    // Each pane in the colour of the state it names.
    VelSettings& s = app->settings;
    s.Same = 0x000001, s.Def1 = 0x000002, s.Def2 = 0x000003, s.None = 0x000004;
    s.Move = 0x000005, s.Text = 0x000006;
    const std::uint32_t byPane[] = {s.Text, s.Same, s.Def1, s.Def2, s.None, s.Move};
    for (int pane = 0; pane <= 5; ++pane)
        EXPECT_EQ(bar->LegendColor(pane), byPane[pane]) << bar->GetPaneText(pane).toStdString();
}

TEST_F(AppTest, AColourChangeRedrawsEveryComparisonWithItsHints) {
    WriteFile(dir + "/a.txt", "one\n");
    WriteFile(dir + "/b.txt", "two\n");
    MakeFolderPair();
    ASSERT_TRUE(Start({dir + "/a.txt", dir + "/b.txt"}));
    ASSERT_NE(app->OpenDocumentFile(JoinCompareKey(left, right)), nullptr);
    ASSERT_EQ(Documents().size(), 2u);
    HintRecorder files, folders;
    for (CDocument* d : Documents())
        d->AddView(d->GetDocTemplate() == app->FileTemplate ? &files : &folders);
    QEvent change(QEvent::PaletteChange);
    QApplication::sendEvent(app->MainFrame(), &change);
    EXPECT_EQ(files.hints, (std::vector<ViewHint>{ViewHint::RowsChanged}));
    EXPECT_EQ(folders.hints, (std::vector<ViewHint>{ViewHint::RememberTop, ViewHint::RowsChanged,
                                                    ViewHint::SortAgain, ViewHint::RestoreTop}));
    for (CDocument* d : Documents()) {
        d->RemoveView(&files);
        d->RemoveView(&folders);
    }
}

TEST_F(AppTest, TheAboutBoxShowsTheVersionAndTheBuildDate) {
    ASSERT_TRUE(Start());
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle().toStdString(), "Version Infomation (Vel)");
    QStringList texts;
    for (QLabel* l : about.findChildren<QLabel*>())
        texts.push_back(l->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Vel Version ") + kVersionNumber));
    const std::string date = AboutLastUpdateText().toStdString();
    // "Last Update : Feb  7 2006": month, day padded with a blank to two places, year.
    ASSERT_EQ(date.size(), std::string("Last Update : ").size() + 11) << date;
    EXPECT_EQ(date.rfind("Last Update : ", 0), 0u);
    EXPECT_TRUE(texts.contains(QString::fromStdString(date)));
}

TEST_F(AppTest, AJapaneseLocaleGetsTheJapaneseMenus) {
    ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Japanese, QLocale::Japan)));
    ASSERT_TRUE(Start());
    QMenu* file = app->MainFrame()->FindMenu("File");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title().toStdString(), "ファイル(&F)");
    SaveShot(app->MainFrame(), "main-empty-japanese");
    Stop();
    RemoveTranslation();
    EXPECT_FALSE(InstallTranslation(QLocale(QLocale::English)));
}

} // namespace
} // namespace vel::test
