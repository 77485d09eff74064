// The editor launch: the setting split into arguments, then the placeholders replaced
// inside each, checked on what would be started.

#include "GuiTestSupport.h"

#include "app/EditorCommand.h"

namespace vel::test {
namespace {

class EditorTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(Start());
        app->startProcess = [this](const std::string& program,
                                   const std::vector<std::string>& args) {
            started.push_back(program);
            started.insert(started.end(), args.begin(), args.end());
            return startSucceeds;
        };
    }
    std::vector<std::string> started;
    bool startSucceeds = true;
};

TEST_F(EditorTest, PlaceholdersAreReplacedInsideEachArgument) {
    const struct {
        const char* editorPath;
        std::string path;
        int line;
        std::vector<std::string> expected;
    } cases[] = {
        {"ed +%L %P", "/x.txt", 12, {"ed", "+12", "/x.txt"}},
        {"ed +%L %P", "/x.txt", -1, {"ed", "+0", "/x.txt"}},
        {"ed +%l %p", "/x.txt", 3, {"ed", "+3", "/x.txt"}},
        {"tool %p1 %p2", "/x.txt", 1, {"tool", "/first/a", "/second/b"}},
        {"tool %P1%P2", "/x.txt", 1, {"tool", "/first/a/second/b"}},
        {"ed 100%", "/x.txt", 1, {"ed", "100%"}},
        {"ed %x %% %P", "/x.txt", 1, {"ed", "%x", "%%", "/x.txt"}},
        {"ed %P3", "/x.txt", 1, {"ed", "/x.txt3"}},
        // A name with blanks, quotes or a semicolon stays one argument.
        {"ed %P", "/my dir/a;b 'c\".txt", 1, {"ed", "/my dir/a;b 'c\".txt"}},
        {"'/opt/my editor/ed' \"--line=%L\" %P", "/x", 7, {"/opt/my editor/ed", "--line=7", "/x"}},
        {"ed a\\ b", "/x", 1, {"ed", "a b"}},
        // A placeholder's text is never taken for a new placeholder.
        {"ed %P", "/x%p1", 1, {"ed", "/x%p1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editorPath);
        started.clear();
        app->settings.EditorPath = c.editorPath;
        EXPECT_EQ(app->LaunchEditor(c.path, "/first/a", "/second/b", c.line), 1);
        EXPECT_EQ(started, c.expected);
    }
    EXPECT_TRUE(boxes.empty()) << Texts();
}

TEST_F(EditorTest, AFailedStartIsReported) {
    app->settings.EditorPath = "no-such-editor %P";
    startSucceeds = false;
    EXPECT_EQ(app->LaunchEditor("/a b.txt", "", "", -1), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption.toStdString(), "Vel");
    EXPECT_EQ(boxes[0].text.toStdString(), "Fail to Execute Editor!\nno-such-editor '/a b.txt'");
}

TEST_F(EditorTest, AnUnusableSettingStartsNothing) {
    for (const char* setting : {"ed 'unclosed %P", "ed \"unclosed", "", "   "}) {
        SCOPED_TRACE(setting);
        boxes.clear();
        started.clear();
        app->settings.EditorPath = setting;
        EXPECT_EQ(app->LaunchEditor("/x", "", "", 1), 1);
        EXPECT_TRUE(started.empty());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.toStdString().rfind("Fail to Execute Editor!\n", 0), 0u);
    }
}

} // namespace
} // namespace vel::test
