// Every menu, every options page and the line filter editor give each of its items a letter of its
// own (the underlined one of "&Folders"), in English and in Japanese, so Alt+letter reaches one.

#include "GuiTestSupport.h"

#include "gui/frames/MainMenus.h"
#include "gui/framework/QtText.h"
#include "gui/options/LineFilterEditDlg.h"
#include "gui/options/OptSheetDlg.h"
#include "gui/res/Resource.h"
#include "gui/res/Translation.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>

#include <map>

namespace vel::test {
namespace {

// The letter after a lone "&", upper-cased; empty for none.
QString Mnemonic(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.mid(i + 1, 1).toUpper();
    }
    return QString();
}

// "letter: text | text" for each letter given to more than one of `texts`.
std::vector<std::string> Clashes(const QStringList& texts) {
    std::map<QString, QStringList> byLetter;
    for (const QString& text : texts)
        if (const QString m = Mnemonic(text); !m.isEmpty())
            byLetter[m] << text;
    std::vector<std::string> out;
    for (const auto& [letter, users] : byLetter)
        if (users.size() > 1)
            out.push_back(
                (letter + QStringLiteral(": ") + users.join(QStringLiteral(" | "))).toStdString());
    return out;
}

TEST_F(AppTest, EveryMenuAndOptionsPageHasUniqueMnemonics) {
    for (bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        if (japanese) {
            ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Japanese, QLocale::Japan)));
        }
        for (int menu : {IDR_MAINFRAME, IDR_FILETYPE, IDR_DIRTYPE}) {
            QStringList titles;
            for (const PopupSpec& popup : MenuSpec(menu)) {
                titles << VelTr(popup.title);
                QStringList items;
                for (const MenuItemSpec& item : popup.items)
                    if (item.id != 0)
                        items << VelTr(item.text).section(QLatin1Char('\t'), 0, 0);
                EXPECT_EQ(Clashes(items), std::vector<std::string>{}) << menu << " " << popup.title;
            }
            EXPECT_EQ(Clashes(titles), std::vector<std::string>{}) << menu;
        }
        ASSERT_TRUE(Start());
        COptSheetDlg sheet(app->settings);
        for (int i = 0; i < COptSheetDlg::kPageCount; ++i) {
            QWidget* page = sheet.Tabs()->widget(i);
            QStringList texts;
            for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
                texts << b->text();
            for (QLabel* l : page->findChildren<QLabel*>())
                texts << l->text();
            for (QGroupBox* g : page->findChildren<QGroupBox*>())
                texts << g->title();
            EXPECT_EQ(Clashes(texts), std::vector<std::string>{})
                << sheet.Tabs()->tabText(i).toStdString();
        }
        CLineFilterEditDlg lineFilters;
        QStringList texts;
        for (QAbstractButton* b : lineFilters.findChildren<QAbstractButton*>())
            texts << b->text();
        for (QLabel* l : lineFilters.findChildren<QLabel*>())
            texts << l->text();
        EXPECT_EQ(Clashes(texts), std::vector<std::string>{});
        EXPECT_GE(texts.filter(QRegularExpression(QStringLiteral("&[^&]"))).size(), 7);
        Stop();
        RemoveTranslation();
    }
}

} // namespace
} // namespace vel::test
