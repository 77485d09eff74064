#include "core/folders/FolderListing.h"
#include "platform/MimeTypeNames.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace vel;

namespace {

TEST(FolderTypeName, CommentOfTheTypeTheExtensionMatches) {
    EXPECT_FALSE(MimeTypeNameFor("main.c").empty());
    EXPECT_NE(MimeTypeNameFor("main.c"), MimeTypeNameFor("page.html"));
    EXPECT_EQ(MimeTypeNameFor("no-extension-here"), "");
    EXPECT_EQ(MimeTypeNameFor("x.thisextensiondoesnotexist"), "");
}

TEST(FolderTypeName, ListingUsesTheInstalledLookupWithoutOpeningFiles) {
    vel::test::TempFolder dir("veltypes");
    ASSERT_FALSE(dir.path().empty());
    std::string path = dir.at("notes.html");
    // Not HTML inside, and unreadable: only the name counts.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd,
                      "\x7f"
                      "ELF",
                      4),
              4);
    ::close(fd);
    InstallMimeTypeNames();
    std::vector<CDirItem> items;
    ASSERT_TRUE(ListFolderItems(dir.path(), false, items));
    SetFileTypeNameLookup(nullptr);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].TypeName, MimeTypeNameFor("page.html"));
    EXPECT_FALSE(items[0].TypeName.empty());
}

} // namespace
