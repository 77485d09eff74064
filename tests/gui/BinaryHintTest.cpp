// A pair compared as text where a side looks binary: the status bar says so and names
// the option that compares bytes.

#include "GuiTestSupport.h"

#include "core/paths/CompareKey.h"
#include "gui/res/Translation.h"

namespace vel::test {
namespace {

TEST_F(AppTest, ASideWithNulBytesReadAsTextIsNamedInTheStatusBar) {
    const std::string text = dir + "/text.txt", nul = dir + "/nul.bin", wide = dir + "/wide.txt";
    WriteFile(text, "one\ntwo\n");
    WriteFile(nul, std::string("one\n\0\x01\x02two\n", 11));
    // UTF-16 with its mark: zero bytes in every character, and text all the same.
    WriteFile(wide, std::string("\xFF\xFEo\0n\0e\0\n\0", 10));
    struct Case {
        std::string first, second;
        bool binaryMode, japanese;
        const char* hint; // "" for none
    };
    const std::vector<Case> cases = {
        {text, nul, false, false,
         "[2] looks binary (NUL bytes): compare it with Binary Analysis (Option > Set Option..., "
         "Comparing)"},
        {nul, nul, false, false,
         "[1] [2] looks binary (NUL bytes): compare it with Binary Analysis (Option > Set "
         "Option..., Comparing)"},
        {nul, text, false, true,
         "[1] はバイナリのようです (NUL バイトあり): バイナリ解析 (オプション > "
         "オプションの設定..., "
         "比較) で比べてください"},
        {text, text, false, false, ""},
        {wide, text, false, false, ""},
        {text, nul, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " " + c.second);
        if (c.japanese) {
            ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Japanese, QLocale::Japan)));
        }
        ASSERT_TRUE(Start());
        app->settings.BinMode = c.binaryMode ? 1 : 0;
        app->settings.ReadModeL = app->settings.ReadModeR = 5; // <Auto>
        ASSERT_NE(app->OpenDocumentFile(JoinCompareKey(c.first, c.second)), nullptr) << Texts();
        Pump();
        const QString pane = app->MainFrame()->GetStatusBar()->GetPaneText(0);
        if (*c.hint)
            EXPECT_EQ(pane.toStdString(), c.hint);
        else
            EXPECT_FALSE(pane.contains(QLatin1String("NUL"))) << pane.toStdString();
        Stop();
        RemoveTranslation();
    }
}

} // namespace
} // namespace vel::test
