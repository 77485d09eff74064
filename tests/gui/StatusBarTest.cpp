// The main window's status bar: the state of the comparison shown whole, and the
// message before what the files were read as, in both languages.

#include "GuiTestSupport.h"

#include "gui/res/Translation.h"

#include <QAction>
#include <QLabel>

namespace vel::test {
namespace {

TEST_F(AppTest, TheStatusBarShowsTheWholeStateText) {
    struct Case {
        bool japanese;
        const char* text;
    };
    const std::vector<Case> cases = {{false, " Defferent Folder (3)"},
                                     {false, " Defferent File (1234567)"},
                                     {true, " 相違フォルダ (3)"},
                                     {true, " 相違ファイル (1234567)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.japanese) {
            ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Japanese, QLocale::Japan)));
        }
        ASSERT_TRUE(Start());
        app->MainFrame()->resize(900, 600);
        CLegendStatusBar* bar = app->MainFrame()->GetStatusBar();
        const QString text = QString::fromUtf8(c.text);
        bar->SetPaneText(6, text);
        Pump();
        QLabel* state = nullptr;
        for (QLabel* label : bar->findChildren<QLabel*>())
            if (label->text() == text)
                state = label;
        ASSERT_NE(state, nullptr);
        const int needed = state->fontMetrics().horizontalAdvance(text);
        EXPECT_GE(state->contentsRect().width(), needed);
        // Inside the bar, clear of the window's edge.
        EXPECT_LE(state->geometry().right(), bar->width() - 5);
        Stop();
        RemoveTranslation();
    }
}

// A menu's help takes the room it needs; the read pane gives way, each side's part cut
// short, the whole text in its tooltip, and comes back whole once there is room again.
TEST_F(AppTest, TheReadPaneGivesWayToTheMessage) {
    const struct {
        bool japanese;
        const char* read;
    } cases[] = {
        {false, "[1] UTF-8, LF, undecodable bytes: read with <Auto>  "
                "[2] UTF-8, CR+LF, undecodable bytes: read with <Auto>"},
        {true, "[1] UTF-8, LF, 読めないバイトあり: <Auto> で読んでください  "
               "[2] UTF-8, LF, 読めないバイトあり: <Auto> で読んでください"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        if (c.japanese) {
            ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Japanese, QLocale::Japan)));
        }
        ASSERT_TRUE(Start());
        CMainFrame* frame = app->MainFrame();
        CLegendStatusBar* bar = frame->GetStatusBar();
        QWidget* read = bar->findChild<QWidget*>(QStringLiteral("readInfo"));
        ASSERT_NE(read, nullptr);
        const QString full = QString::fromUtf8(c.read);
        bar->SetReadText(full);
        // The longest help of the menus and the toolbar.
        QAction* help = nullptr;
        for (QAction* a : frame->findChildren<QAction*>())
            if (!help || a->statusTip().size() > help->statusTip().size())
                help = a;
        ASSERT_NE(help, nullptr);
        const QFontMetrics fm = bar->fontMetrics();

        frame->resize(900, 600);
        Pump();
        help->showStatusText(frame);
        Pump();
        ASSERT_EQ(bar->currentMessage(), help->statusTip());
        // The message is drawn from 6 pixels in to 2 before the read pane.
        EXPECT_GE(read->geometry().left() - 8, fm.horizontalAdvance(help->statusTip()));
        const QString shown = bar->ShownReadText();
        EXPECT_NE(shown, full);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("[1] "))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("  [2] "))) << shown.toStdString();
        EXPECT_LE(fm.horizontalAdvance(shown), read->width());
        EXPECT_EQ(read->toolTip(), full);
        EXPECT_EQ(bar->ReadText(), full);

        bar->clearMessage();
        frame->resize(1600, 600);
        Pump();
        EXPECT_EQ(bar->ShownReadText(), full);
        EXPECT_GE(read->width(), fm.horizontalAdvance(full));
        Stop();
        RemoveTranslation();
    }
}

} // namespace
} // namespace vel::test
