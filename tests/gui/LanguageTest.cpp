// The user's language: which locale chooses it, and Qt's own dialogs and buttons
// following it.

#include "GuiTestSupport.h"

#include "gui/res/Translation.h"
#include "support/ScopedEnv.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

namespace vel::test {
namespace {

TEST(LanguageTest, MessagesFollowLcAllThenLcMessagesThenLang) {
    const struct {
        const char *all, *messages, *lang;
        QLocale::Language language;
    } cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", QLocale::Japanese},
        {nullptr, "C", "ja_JP.UTF-8", QLocale::English},
        {nullptr, "ja_JP.eucJP", "en_US.UTF-8", QLocale::Japanese},
        {"en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", QLocale::English},
        {"", "", "ja_JP.SJIS", QLocale::Japanese},
        {nullptr, nullptr, "POSIX", QLocale::English},
    };
    for (const auto& c : cases) {
        ScopedEnv env({{"LC_ALL", c.all}, {"LC_MESSAGES", c.messages}, {"LANG", c.lang}});
        EXPECT_EQ(UserInterfaceLocale().language(), c.language)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << c.lang;
    }
}

TEST(LanguageTest, QtsOwnDialogsSpeakJapaneseToo) {
    ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Japanese, QLocale::Japan)));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().toStdString(), "キャンセル");
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList english;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        for (const char* text : {"Look in:", "File &name:", "Files of type:"})
            if (label->text() == QLatin1String(text))
                english.push_back(label->text());
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Cancel") || button->text() == QLatin1String("&Open"))
            english.push_back(button->text());
    EXPECT_TRUE(english.isEmpty()) << english.join(QLatin1String(", ")).toStdString();
    RemoveTranslation();
    QDialogButtonBox again(QDialogButtonBox::Cancel);
    EXPECT_EQ(again.button(QDialogButtonBox::Cancel)->text().toStdString(), "Cancel");
}

} // namespace
} // namespace vel::test
