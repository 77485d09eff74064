// Every text a user can meet has its Japanese: each literal given to VelTr in the
// sources, and each text the windows ask for while they are built and shown (menus,
// tables of controls, state texts) in a Japanese session.

#include "GuiTestSupport.h"

#include "core/paths/CompareKey.h"
#include "gui/dialogs/AboutDlg.h"
#include "gui/dialogs/CompareLinesDlg.h"
#include "gui/dialogs/ComparePathsDlg.h"
#include "gui/dialogs/ComparePropsDlg.h"
#include "gui/dialogs/JumpLineDlg.h"
#include "gui/dialogs/LinePairDlg.h"
#include "gui/framework/QtText.h"
#include "gui/options/LineFilterEditDlg.h"
#include "gui/options/OptSheetDlg.h"
#include "gui/res/Translation.h"
#include "gui/views/DirVelView.h"
#include "gui/views/FileVelView.h"

#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <map>
#include <set>

namespace vel::test {
namespace {

// Texts that read the same in Japanese: names, encodings, line ends, numbers, marks.
bool SameInJapanese(const std::string& text) {
    static const std::set<std::string> same = {"Vel", "OK",  "CR",   "CRLF",  "LF",
                                               "EUC", "JIS", "SJIS", "UTF-8", "Unicode", "UTF-32"};
    if (same.count(text))
        return true;
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return false;
    return true;
}

std::string Unescape(const QString& literal) {
    std::string out;
    const std::string s = literal.toStdString();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    return out;
}

// The string literals that the sources of the windows and the application give
// VelTr directly.
std::set<std::string> VelTrLiterals() {
    static const QRegularExpression call(
        QStringLiteral(R"re(VelTr\(\s*"((?:[^"\\]|\\.)*)"\s*\))re"));
    std::set<std::string> texts;
    for (const char* dir : {"gui", "app"}) {
        QDirIterator it(QStringLiteral(VEL_SOURCE_DIR "/%1").arg(QLatin1String(dir)),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString source = QString::fromUtf8(f.readAll());
            for (auto m = call.globalMatch(source); m.hasNext();)
                texts.insert(Unescape(m.next().captured(1)));
        }
    }
    return texts;
}

std::string Listed(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts)
        all += "  \"" + t + "\"\n";
    return all;
}

class TranslationCoverageTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Japanese, QLocale::Japan)));
    }
    void TearDown() override {
        AppTest::TearDown();
        RemoveTranslation();
    }
};

TEST_F(TranslationCoverageTest, EveryLiteralGivenToVelTrHasItsJapanese) {
    const std::set<std::string> literals = VelTrLiterals();
    ASSERT_GT(literals.size(), 50u) << "the scan found the sources";
    std::vector<std::string> missing;
    for (const std::string& text : literals)
        if (!SameInJapanese(text) &&
            QCoreApplication::translate("vel", text.c_str()) == QString::fromStdString(text))
            missing.push_back(text);
    EXPECT_TRUE(missing.empty()) << "without Japanese:\n" << Listed(missing);
}

// Every area keeps its own .ts file, all in the one context "vel": a text translated
// in two files would show whichever file happens to be searched first.
TEST(TranslationFilesTest, NoTextHasTwoDifferentTranslations) {
    static const QRegularExpression message(
        QStringLiteral(R"re(<source>(.*?)</source>\s*<translation[^>]*>(.*?)</translation>)re"),
        QRegularExpression::DotMatchesEverythingOption);
    std::map<QString, std::pair<QString, QString>> seen; // source -> translation, file
    std::vector<std::string> conflicts;
    QDirIterator it(QStringLiteral(VEL_SOURCE_DIR "/gui/res"), {QStringLiteral("*_ja.ts")},
                    QDir::Files);
    int files = 0;
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ++files;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = message.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            const auto [at, added] =
                seen.emplace(match.captured(1), std::make_pair(match.captured(2), it.fileName()));
            if (!added && at->second.first != match.captured(2))
                conflicts.push_back(match.captured(1).toStdString() + " in " +
                                    at->second.second.toStdString() + " and " +
                                    it.fileName().toStdString());
        }
    }
    EXPECT_GT(files, 1);
    EXPECT_TRUE(conflicts.empty()) << Listed(conflicts);
}

TEST_F(TranslationCoverageTest, TheWindowsShowNoEnglishInAJapaneseSession) {
    MakeFolderPair();
    WriteFile(dir + "/a.txt", "one\ntwo\n");
    WriteFile(dir + "/b.txt", "one\n2\n");
    ASSERT_TRUE(Start());
    ASSERT_NE(app->OpenDocumentFile(JoinCompareKey(dir + "/a.txt", dir + "/b.txt")), nullptr);
    ASSERT_NE(app->OpenDocumentFile(JoinCompareKey(left, right)), nullptr);
    Pump();
    for (QMenu* menu : app->MainFrame()->findChildren<QMenu*>())
        emit menu->aboutToShow();
    // The panes' pop-up menus and Compare Properties of both kinds of comparison.
    for (CDocument* d : Documents()) {
        for (CView* v : d->GetViews()) {
            if (auto* file = dynamic_cast<CFileVelView*>(v))
                delete file->MakePopupMenu(nullptr);
            if (auto* folder = dynamic_cast<CDirVelView*>(v))
                delete folder->CreateRowMenu(nullptr);
        }
        DialogScript script;
        script.Then([](QDialog&) {});
        ShowDocumentProperties(d, app->MainFrame());
    }
    {
        CAboutDlg about(app->MainFrame());
        COptSheetDlg sheet(app->settings, app->MainFrame());
        for (int page = 0; page < 5; ++page)
            sheet.Tabs()->setCurrentIndex(page);
        CCompareLinesDlg lines(app->settings, app->MainFrame());
        CLinePairDlg pair(app->MainFrame());
        CJumpLineDlg jump(app->MainFrame());
        CComparePathsDlg paths(app->MainFrame());
        CLineFilterEditDlg lineFilters(app->MainFrame());
        lineFilters.Filters = {{LineFilterKind::Line, "^#"}, {LineFilterKind::Part, "[0-9]+"}};
        lineFilters.OnInitDialog();
        for (QDialog* d : std::initializer_list<QDialog*>{&about, &sheet, &lines, &pair, &jump,
                                                          &paths, &lineFilters}) {
            d->show();
            Pump();
            d->hide();
        }
    }
    std::vector<std::string> missing;
    for (const std::string& text : UntranslatedTexts())
        if (!SameInJapanese(text))
            missing.push_back(text);
    EXPECT_TRUE(missing.empty()) << "shown in English:\n" << Listed(missing);
}

} // namespace
} // namespace vel::test
