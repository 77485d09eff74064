// The window tests run the real application on the offscreen platform, with the
// settings under a temporary configuration folder and the application font pinned, so
// that no desktop setting or installed font changes what they see.

#include "GuiTestSupport.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string config = vel::test::MakeTempFolder("velgui-config");
    if (!config.empty())
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    QApplication app(argc, argv);
    QFont font(QString::fromLatin1(vel::test::kPinnedSans));
    font.setPixelSize(12);
    QApplication::setFont(font);
    return RUN_ALL_TESTS();
}
