// The folder document at the end of a comparison: what could not be read is named
// once, after the result is shown.

#include "GuiTestSupport.h"

#include "core/paths/CompareKey.h"

#include <sys/stat.h>

using namespace vel;
using namespace vel::test;

TEST_F(AppTest, AFolderWindowNamesWhatCouldNotBeReadOnce) {
    MakeFolderPair();
    for (const std::string& side : {left, right}) {
        ASSERT_EQ(::mkfifo((side + "/pipe").c_str(), 0644), 0);
        ASSERT_EQ(::mkfifo((side + "/pipe2").c_str(), 0644), 0);
    }
    ASSERT_TRUE(Start());
    ASSERT_NE(app->OpenDocumentFile(JoinCompareKey(left, right)), nullptr);
    Pump();
    // One box after the comparison, naming each side of each entry.
    ASSERT_EQ(boxes.size(), 1u);
    const std::string text = boxes[0].text.toStdString();
    EXPECT_EQ(text.find("These entries could not be read"), 0u) << text;
    for (const std::string& line :
         {"[1] " + left + "/pipe: is a FIFO", "[2] " + right + "/pipe: is a FIFO",
          "[1] " + left + "/pipe2: is a FIFO", "[2] " + right + "/pipe2: is a FIFO"})
        EXPECT_NE(text.find("\n  " + line), std::string::npos) << text;
    EXPECT_EQ(boxes[0].type & 0xF0, unsigned(MB_ICONWARNING));
    EXPECT_EQ(Documents().size(), 1u); // the result stays open
}
