// File names at the Qt boundary: a name that the internal code page cannot hold still
// names the same file after a trip through a widget.

#include "core/paths/SystemNames.h"
#include "gui/framework/QtText.h"
#include "support/ScopedCodePage.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(PathText, NamesSurviveTheQtBoundary) {
    const CodePageId oldSystem = SystemNameCodePage();
    SetSystemNameCodePage(CodePageId::Utf8);
    for (CodePageId internal : {CodePageId::Utf8, CodePageId::Cp932}) {
        test::ScopedCodePage cp(internal);
        // あ (CP932 has it), 한 (it has not). A byte that is no UTF-8 cannot pass: Qt
        // decodes it as U+FFFD.
        for (const char* system : {"/x/\xE3\x81\x82", "/x/\xED\x95\x9C"}) {
            const QString shown = QFile::decodeName(QByteArray(system));
            const std::string name = PathFromQt(shown);
            EXPECT_EQ(name, NameFromSystem(system)) << system;
            EXPECT_EQ(PathToQt(name), shown) << system;
            EXPECT_EQ(QFile::encodeName(PathToQt(name)).toStdString(), system) << system;
        }
    }
    SetSystemNameCodePage(oldSystem);
}

} // namespace
} // namespace vel
