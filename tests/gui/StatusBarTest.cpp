// The main window's status bar: the state of the comparison shown whole, in both
// languages.

#include "GuiTestSupport.h"

#include "gui/res/Translation.h"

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

} // namespace
} // namespace vel::test
