// Keys and paths that cannot be opened: each gets a clear message and nothing opens.

#include "GuiTestSupport.h"

#include "app/VelDocManager.h"
#include "core/paths/CompareKey.h"
#include "core/paths/PathHelpers.h"
#include "gui/documents/ComVelDoc.h"
#include "gui/res/Resource.h"

namespace vel::test {
namespace {

TEST_F(AppTest, AnOverlongKeyIsCutAndReported) {
    MakeFolderPair();
    ASSERT_TRUE(Start());
    const std::string key = JoinCompareKey(left, right + "/" + std::string(9000, 'x'));
    EXPECT_EQ(app->OpenDocumentFile(key), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    const std::string text = boxes[0].text.toStdString();
    EXPECT_NE(text.find("Failed to open document."), std::string::npos);
    EXPECT_NE(text.find("Invalidate Path! : " + right + "/xxx"), std::string::npos);
    EXPECT_EQ(CVelDocManager::CleanKey(key).size(), CVelDocManager::kMaxCompareKey);
    EXPECT_TRUE(Documents().empty());
}

TEST_F(AppTest, DeepPathsWithLongNamesOpenTheirComparison) {
    // Names of 254 and 255 bytes, two levels down: a key of over 1,000 bytes.
    const std::string name(254, 'n');
    const std::string a = MakeFolder(MakeFolder(dir + "/" + name) + "/" + name + "1");
    const std::string b = MakeFolder(MakeFolder(dir + "/" + name + "2") + "/" + name);
    WriteFile(a + "/f.txt", "one\n");
    WriteFile(b + "/f.txt", "two\n");
    ASSERT_TRUE(Start());
    const std::string key = JoinCompareKey(a + "/f.txt", b + "/./f.txt");
    ASSERT_GT(key.size(), 1000u);
    CDocument* doc = app->OpenDocumentFile(key);
    ASSERT_NE(doc, nullptr) << Texts();
    EXPECT_EQ(doc->GetPathName(), JoinCompareKey(a + "/f.txt", b + "/f.txt")) << "normalised";
    EXPECT_TRUE(boxes.empty()) << Texts();
}

TEST_F(AppTest, QuotesAroundAKeyAreTakenOff) {
    MakeFolderPair();
    ASSERT_TRUE(Start());
    ASSERT_NE(app->OpenDocumentFile("\"" + JoinCompareKey(left, right) + "\""), nullptr);
    EXPECT_EQ(Documents().at(0)->GetPathName(), JoinCompareKey(left, right));
}

TEST_F(AppTest, APathHoldingTheSeparatorStaysWhole) {
    // Decoys: "x" and "y *** z" exist too, so the joined key of the relative paths
    // "x *** y" and "z" split at its first separator would compare two other files.
    for (const char* name : {"x", "y *** z", "x *** y", "z"})
        WriteFile(dir + "/" + name, name);
    const std::string odd = MakeFolder(dir + "/a *** b");
    const std::string other = MakeFolder(dir + "/other");
    ASSERT_TRUE(Start());
    const std::string cwd = CurrentFolder();
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    const struct {
        const char* how;
        std::function<CDocument*()> open;
        std::string first, second;
    } cases[] = {
        {"two paths as given", [&] { return app->OpenComparePaths("x *** y", "z"); },
         dir + "/x *** y", dir + "/z"},
        {"dropped together",
         [&] {
             app->HandleDroppedFiles({QStringLiteral("x *** y"), QStringLiteral("z")});
             return Documents().empty() ? nullptr : Documents().back();
         },
         dir + "/x *** y", dir + "/z"},
        // A stored key splits where both parts exist.
        {"stored key", [&] { return app->OpenDocumentFile(JoinCompareKey(odd, other)); }, odd,
         other},
    };
    for (const auto& c : cases) {
        auto* doc = dynamic_cast<CComVelDoc*>(c.open());
        ASSERT_NE(doc, nullptr) << c.how << Texts();
        EXPECT_EQ(doc->FirstPath(), c.first) << c.how;
        EXPECT_EQ(doc->SecondPath(), c.second) << c.how;
        EXPECT_EQ(doc->GetPathName(), JoinCompareKey(c.first, c.second)) << c.how;
        doc->Refresh();
        EXPECT_EQ(doc->SecondPath(), c.second) << c.how << ": compared again";
        doc->OnCloseDocument();
    }
    ASSERT_EQ(::chdir(cwd.c_str()), 0);
    EXPECT_TRUE(boxes.empty()) << Texts();
}

TEST_F(AppTest, APathThatVanishesAfterChoosingIsReported) {
    MakeFolderPair();
    ASSERT_TRUE(Start());
    app->settings.CheckShow2PathsDlg = 0;
    int call = 0;
    app->selectPaths = [&](bool, const std::string&, const QString&, std::string& a, std::string&) {
        a = ++call == 1 ? left : right;
        if (call == 2)
            QDir(QString::fromStdString(right)).removeRecursively();
        return true;
    };
    app->OnCompareRequest(false);
    EXPECT_TRUE(Documents().empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.toStdString().find("Invalidate Path! : " + right), std::string::npos);
    EXPECT_TRUE(app->PendingPath.empty());
}

TEST_F(AppTest, AnOpenComparisonWhoseFolderVanishedKeepsItsResultOnRefresh) {
    MakeFolderPair();
    ASSERT_TRUE(Start({left, right}));
    auto* doc = static_cast<CComVelDoc*>(Documents().at(0));
    const int rows = doc->rowCount;
    QDir(QString::fromStdString(right)).removeRecursively();
    app->MainFrame()->ExecuteCommand(ID_REFRESH);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.toStdString().find("Invalidate Path! : " + right), std::string::npos);
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(doc->rowCount, rows);
}

TEST_F(AppTest, ASpecialFileIsNamedWithItsSideAndKind) {
    WriteFile(dir + "/plain", "x\n");
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    ASSERT_TRUE(Start());
    const struct {
        std::string first, second, says;
    } cases[] = {
        {dir + "/plain", dir + "/fifo", "[2] " + dir + "/fifo: is a FIFO"},
        {"/dev/zero", dir + "/plain", "[1] /dev/zero: is a device"},
    };
    for (const auto& c : cases) {
        boxes.clear();
        EXPECT_EQ(app->OpenComparePaths(c.first, c.second), nullptr) << c.says;
        ASSERT_EQ(boxes.size(), 1u) << c.says;
        EXPECT_NE(boxes[0].text.toStdString().find(c.says), std::string::npos) << Texts();
    }
    EXPECT_TRUE(Documents().empty());
}

} // namespace
} // namespace vel::test
