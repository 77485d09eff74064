#include "platform/QtProfileStore.h"
#include "core/settings/ProfileStore.h"
#include "core/settings/Settings.h"
#include "core/text/LineFilters.h"
#include "support/ScopedCodePage.h"
#include "support/SettingsSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace vel;
using namespace vel::test;

namespace {

class QtStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp_.path().empty());
        dir_ = QString::fromStdString(temp_.path());
        file_ = dir_ + "/Vel.conf";
    }

    QByteArray fileText() const {
        QFile f(file_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
    }
    void writeFile(const QByteArray& text) const {
        QFile f(file_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    VelSettings load(QtProfileStore::Mode mode = QtProfileStore::Mode::ReadOnly) const {
        QtProfileStore store(file_, mode);
        VelSettings s;
        LoadSettings(store, s);
        return s;
    }

    TempFolder temp_{"qtstore"};
    QString dir_, file_;
};

} // namespace

TEST_F(QtStoreFixture, UserFileFollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", dir_.toUtf8().constData(), 1);
    EXPECT_EQ(QtProfileStore::DefaultFileName(), dir_ + "/Teralune Lab/Vel.conf");
    {
        QtProfileStore store;
        EXPECT_EQ(store.fileName(), dir_ + "/Teralune Lab/Vel.conf");
        EXPECT_TRUE(store.WriteProfileInt("Option", "TabCount", 8));
        EXPECT_TRUE(store.sync());
    }
    EXPECT_TRUE(QFile::exists(dir_ + "/Teralune Lab/Vel.conf"));
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST_F(QtStoreFixture, RecordLoadsBackEqual) {
    for (CodePageId id : {CodePageId::Utf8, CodePageId::Cp932}) {
        ScopedCodePage page(id);
        const VelSettings s = DistinctSettings();
        {
            QtProfileStore store(file_, QtProfileStore::Mode::ReadWrite);
            WriteAllSettings(store, s);
            ASSERT_TRUE(store.sync());
        }
        ExpectSameSettings(s, load());
        // Strings are UTF-8 in the file whatever the internal code page.
        EXPECT_TRUE(fileText().contains("\xE6\xAF\x94\xE8\xBC\x83")) << fileText().constData();
        QFile::remove(file_);
    }
}

TEST_F(QtStoreFixture, SavedOptionsLoadBack) {
    VelSettings s = DistinctSettings();
    {
        QtProfileStore store(file_, QtProfileStore::Mode::ReadWrite);
        SaveOptions(store, s);
    }
    VelSettings loaded = load();
    EXPECT_EQ(loaded.AnalyzeType, s.AnalyzeType);
    EXPECT_EQ(loaded.EditorPath, s.EditorPath);
    EXPECT_EQ(loaded.ExtFilterList, s.ExtFilterList);
    EXPECT_EQ(loaded.Back, s.Back);
    EXPECT_EQ(loaded.PrintFont, s.PrintFont);
    const QByteArray text = fileText();
    // Integers as integers, the groups by their section names.
    EXPECT_TRUE(text.contains("\nTabCount=" + QByteArray::number(s.TabCount) + "\n"))
        << text.constData();
    EXPECT_TRUE(text.contains("[PrintMargin]")) << text.constData();
    EXPECT_FALSE(text.contains("@Variant")) << text.constData();
}

TEST_F(QtStoreFixture, LineFiltersKeepBackslashesAndEntries) {
    VelSettings s = DefaultSettings();
    const std::vector<LineFilter> filters = {{LineFilterKind::Line, R"(^\d+\t\\n$)"},
                                             {LineFilterKind::Part, R"(\\server\share\n)"},
                                             {LineFilterKind::Part, "\"quoted\", ; #"}};
    s.LineFilters = FormatLineFilterList(filters);
    s.UseLineFilters = 1;
    {
        QtProfileStore store(file_, QtProfileStore::Mode::ReadWrite);
        SaveOptions(store, s);
    }
    const VelSettings loaded = load();
    EXPECT_EQ(loaded.UseLineFilters, 1);
    EXPECT_EQ(ParseLineFilterList(loaded.LineFilters), filters) << fileText().constData();
}

TEST_F(QtStoreFixture, EmptyOrMissingFileGivesTheDefaults) {
    ExpectSameSettings(DefaultSettings(), load());
    EXPECT_FALSE(QFile::exists(file_)) << "loading creates nothing";
    writeFile("");
    ExpectSameSettings(DefaultSettings(), load());
}

TEST_F(QtStoreFixture, BadFilesLoadWhatCanBeRead) {
    const struct {
        const char* name;
        QByteArray text;
        int tabCount;              // 4 is the default
        const char* commentString; // "" is the default
    } cases[] = {
        {"wrong kinds", "[Option]\nTabCount=abc\nGridWidth=1.5\nCommentString=//\n", 4, "//"},
        {"list value", "[Option]\nTabCount=8\nCommentString=a, b\n", 8, "a, b"},
        {"unclosed section", "[Option\nTabCount=8\n", -1, ""},
        {"binary garbage", QByteArray("\x00\xFF\xFE[\x01]\n==\n\x80=\x81\n", 17), 4, ""},
        {"no section", "TabCount=8\n", 4, ""},
        // An open quote runs to the end of the file.
        {"unterminated quote", "[Option]\nCommentString=\"rem\nTabCount=2\n", 4,
         "rem\nTabCount=2\n"},
    };
    for (auto& c : cases) {
        writeFile(c.text);
        VelSettings s = load(QtProfileStore::Mode::ReadWrite);
        if (c.tabCount >= 0) {
            EXPECT_EQ(s.TabCount, c.tabCount) << c.name;
        } else {
            EXPECT_TRUE(s.TabCount == 4 || s.TabCount == 8) << c.name;
        }
        EXPECT_EQ(s.CommentString, c.commentString) << c.name;
        EXPECT_EQ(s.GridWidth, 10) << c.name;
        EXPECT_EQ(s.Font.Name, "FixedSys") << c.name;
    }
}

TEST_F(QtStoreFixture, HandWrittenColoursKeepTheirHighByte) {
    writeFile("[Color]\nBack=4278190080\nSame=-1\nShow=0x0000FF\nNumb=abc\n");
    VelSettings s = load();
    EXPECT_EQ(s.Back, 0xFF000000u);
    EXPECT_EQ(s.Same, 0xFFFFFFFFu);
    EXPECT_EQ(s.Show, 0x0000FFu);
    EXPECT_EQ(s.Numb, 0x800000u) << "not a number: the default";
}

TEST_F(QtStoreFixture, FileThatIsNotIniIsNeverWrittenOver) {
    const QByteArray text = "[Option\nTabCount=8\n";
    writeFile(text);
    {
        QtProfileStore store(file_, QtProfileStore::Mode::ReadWrite);
        EXPECT_FALSE(store.problem().empty());
        EXPECT_NE(store.problem().find("not a valid INI file"), std::string::npos);
        EXPECT_FALSE(store.WriteProfileInt("Option", "GridOn", 1));
        SaveOptions(store, DefaultSettings());
        EXPECT_FALSE(store.sync());
    }
    EXPECT_EQ(fileText(), text);
}

TEST_F(QtStoreFixture, UnreadableFileGivesTheDefaults) {
    // A folder where the file should be cannot be read, even by root.
    ASSERT_TRUE(QDir().mkpath(file_));
    {
        QtProfileStore store(file_, QtProfileStore::Mode::ReadWrite);
        EXPECT_NE(store.problem().find("cannot be read"), std::string::npos) << store.problem();
        EXPECT_FALSE(store.WriteProfileString("Option", "InitPath", "/x"));
        VelSettings s;
        LoadSettings(store, s);
        ExpectSameSettings(DefaultSettings(), s);
    }
    ASSERT_TRUE(QDir(file_).removeRecursively());
}

TEST_F(QtStoreFixture, FileWithoutReadPermission) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    writeFile("[Option]\nTabCount=8\n");
    ASSERT_EQ(chmod(file_.toUtf8().constData(), 0), 0);
    VelSettings s = load(QtProfileStore::Mode::ReadWrite);
    EXPECT_EQ(s.TabCount, 4);
    chmod(file_.toUtf8().constData(), 0600);
}

TEST_F(QtStoreFixture, ReadOnlyNeverWrites) {
    {
        QtProfileStore store(file_, QtProfileStore::Mode::ReadOnly);
        EXPECT_TRUE(store.problem().empty());
        EXPECT_FALSE(store.writable());
        EXPECT_FALSE(store.WriteProfileInt("Option", "TabCount", 8));
        EXPECT_FALSE(store.WriteProfileString("Option", "InitPath", "/x"));
        SaveOptions(store, DistinctSettings());
        EXPECT_FALSE(store.saveRecentFileList({"/a *** /b"}));
        EXPECT_FALSE(store.sync());
    }
    EXPECT_FALSE(QFile::exists(file_));
    writeFile("[Option]\nTabCount=8\n");
    {
        QtProfileStore store(file_, QtProfileStore::Mode::ReadOnly);
        EXPECT_EQ(store.GetProfileInt("Option", "TabCount", 4), 8);
        EXPECT_FALSE(store.WriteProfileInt("Option", "TabCount", 2));
    }
    EXPECT_EQ(fileText(), "[Option]\nTabCount=8\n");
}

TEST_F(QtStoreFixture, StringsKeepEveryByte) {
    const struct {
        const char* name;
        std::string value;
    } cases[] = {
        {"not UTF-8", "/d\xFF\xFE/x\x80"},
        {"looks like a Qt value", "@ByteArray(x)"},
        {"quotes, commas and blanks", " \"a\", b ; c\\d "},
        {"line breaks", "a\nb\r\n"},
        {"empty", ""},
    };
    {
        QtProfileStore store(file_, QtProfileStore::Mode::ReadWrite);
        for (auto& c : cases)
            store.WriteProfileString("Option", c.name, c.value);
    }
    QtProfileStore store(file_, QtProfileStore::Mode::ReadOnly);
    for (auto& c : cases)
        EXPECT_EQ(store.GetProfileString("Option", c.name, "default"), c.value) << c.name;
    EXPECT_EQ(store.GetProfileString("Option", "absent", "default"), "default");
}

TEST_F(QtStoreFixture, RecentFileListIsRewrittenWhole) {
    {
        QtProfileStore store(file_, QtProfileStore::Mode::ReadWrite);
        std::vector<std::string> many;
        for (int i = 0; i < 18; ++i)
            many.push_back("/a" + std::to_string(i) + " *** /b");
        ASSERT_TRUE(store.saveRecentFileList(many));
    }
    {
        QtProfileStore store(file_, QtProfileStore::Mode::ReadWrite);
        std::vector<std::string> entries = store.loadRecentFileList();
        ASSERT_EQ(entries.size(), 16u);
        EXPECT_EQ(entries[0], "/a0 *** /b");
        EXPECT_EQ(entries[15], "/a15 *** /b");
        ASSERT_TRUE(store.saveRecentFileList({"/x *** /y", "", "//srv/s *** \\\\srv\\t"}));
    }
    QtProfileStore store(file_, QtProfileStore::Mode::ReadOnly);
    std::vector<std::string> entries = store.loadRecentFileList();
    ASSERT_EQ(entries.size(), 16u);
    EXPECT_EQ(entries[0], "/x *** /y");
    EXPECT_EQ(entries[1], "");
    EXPECT_EQ(entries[2], "//srv/s *** \\\\srv\\t");
    for (std::size_t i = 3; i < 16; ++i)
        EXPECT_EQ(entries[i], "") << i;
    EXPECT_EQ(store.GetProfileString(kRecentFileSection, "File17", "none"), "none");
}
