// Printing from the windows: Print and Print Preview from every pane of a file window
// (the overview strip included) and of a folder window, a page range, the preview of a
// result of more pages than it holds, and the folder page's size and time columns as
// the width allows them.

#include "GuiTestSupport.h"
#include "cli/PdfTestSupport.h"

#include "core/folders/DirItem.h"
#include "core/output/FolderReport.h"
#include "core/output/ReportOutput.h"
#include "core/paths/CompareKey.h"
#include "core/settings/Settings.h"
#include "gui/documents/ComVelDoc.h"
#include "gui/framework/ChildFrame.h"
#include "gui/framework/View.h"
#include "gui/printing/DirPageDrawing.h"
#include "gui/printing/PdfPages.h"
#include "gui/printing/PrintInfo.h"
#include "gui/printing/PrintJob.h"
#include "gui/res/Resource.h"

#include <QMdiArea>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <cstdio>

namespace vel::test {
namespace {

class PrintTest : public AppTest {
protected:
    void TearDown() override {
        SetPrintDialogRunner(nullptr);
        AppTest::TearDown();
    }

    // The print dialog "prints to" a PDF file, with an optional page range; the preview
    // counts its pages and keeps a picture of itself, and with `printFromPreview` its
    // Print puts the pages into that file.
    void AnswerDialogs(const std::string& pdf, int from = 0, int to = 0,
                       bool printFromPreview = false) {
        previewPages = -1;
        SetPrintDialogRunner([this, pdf, from, to, printFromPreview](QDialog& dialog) {
            if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
                QPrinter* printer = print->printer();
                printer->setOutputFormat(QPrinter::PdfFormat);
                printer->setOutputFileName(QString::fromStdString(pdf));
                printer->setPrintRange(from > 0 ? QPrinter::PageRange : QPrinter::AllPages);
                printer->setFromTo(from, to);
                return true;
            }
            if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) {
                dialog.resize(900, 700);
                dialog.show();
                preview->updatePreview();
                Pump();
                previewPages = preview->pageCount();
                previewTitle = dialog.windowTitle().toStdString();
                SaveShot(&dialog, "print-preview");
                if (printFromPreview) {
                    QPrinter* printer = qobject_cast<QPrintPreviewDialog*>(&dialog)->printer();
                    printer->setOutputFormat(QPrinter::PdfFormat);
                    printer->setOutputFileName(QString::fromStdString(pdf));
                    preview->print();
                }
                dialog.hide();
            }
            return false;
        });
    }

    void MakeFilePair(int lines) {
        std::string a, b;
        for (int i = 1; i <= lines; ++i) {
            a += "line " + std::to_string(i) + "\n";
            b += "line " + std::to_string(i) + (i % 50 == 0 ? " changed\n" : "\n");
        }
        left = dir + "/a.txt";
        right = dir + "/b.txt";
        WriteFile(left, a);
        WriteFile(right, b);
    }

    int previewPages = -1;
    std::string previewTitle;
};

TEST_F(PrintTest, PrintAndPreviewFromEveryPaneOfBothKindsOfWindow) {
    MakeFilePair(400);
    ASSERT_TRUE(Start({left, right}));
    MakeFolderPair();
    ASSERT_NE(app->OpenDocumentFile(JoinCompareKey(left, right)), nullptr);
    Pump();
    int printed = 0;
    for (CDocument* doc : Documents()) {
        CMDIChildWnd* frame = doc->GetFrames().at(0);
        app->MainFrame()->mdiArea()->setActiveSubWindow(frame->SubWindow());
        Pump();
        ASSERT_EQ(app->MainFrame()->MDIGetActive(), frame);
        for (CView* view : frame->GetViews()) {
            frame->SetActiveView(view);
            const std::string pdf = dir + "/print" + std::to_string(++printed) + ".pdf";
            AnswerDialogs(pdf);
            EXPECT_TRUE(app->MainFrame()->ExecuteCommand(ID_FILE_PRINT));
            Pump(); // the overview strip posts the command on to its file pane
            std::vector<std::string> pages = PdfPageTexts(pdf);
            ASSERT_FALSE(pages.empty()) << pdf;
            EXPECT_NE(pages[0].find("[1] "), std::string::npos);
            EXPECT_NE(pages.back().find("- " + std::to_string(pages.size()) + " -"),
                      std::string::npos);
            EXPECT_TRUE(app->MainFrame()->ExecuteCommand(ID_FILE_PRINT_PREVIEW));
            Pump();
            EXPECT_EQ(previewPages, static_cast<int>(pages.size()));
        }
    }
    EXPECT_EQ(printed, 5) << "three panes of the file window, two of the folder window";
}

TEST_F(PrintTest, APageRangePrintsThosePages) {
    MakeFilePair(400);
    ASSERT_TRUE(Start({left, right}));
    const std::string all = dir + "/all.pdf", range = dir + "/range.pdf";
    AnswerDialogs(all);
    EXPECT_TRUE(app->MainFrame()->ExecuteCommand(ID_FILE_PRINT));
    Pump(); // the overview strip, active at first, posts it on to its file pane
    std::vector<std::string> pages = PdfPageTexts(all);
    ASSERT_GE(pages.size(), 3u);
    AnswerDialogs(range, 2, 3);
    EXPECT_TRUE(app->MainFrame()->ExecuteCommand(ID_FILE_PRINT));
    Pump();
    std::vector<std::string> some = PdfPageTexts(range);
    ASSERT_EQ(some.size(), 2u);
    EXPECT_EQ(some[0], pages[1]);
    EXPECT_EQ(some[1], pages[2]);
}

// The preview keeps every page it is given until it closes: a result of more pages than
// the limit is previewed in its first pages, after the user is told so, and Print from
// that preview still prints every page; a smaller one is previewed whole, as before.
TEST_F(PrintTest, APreviewHoldsAtMostTheLimitsPagesAndPrintsThemAll) {
    struct Case {
        int bytes;
        int answer; // to the box about the cut preview
        bool cut;
    } cases[] = {
        {4000, IDOK, false},
        {360000, IDOK, true},
        {360000, IDCANCEL, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string a(c.bytes, '\0'), b;
        for (int i = 0; i < c.bytes; ++i)
            a[i] = static_cast<char>((i * 7919) >> 3);
        b = a;
        b[c.bytes / 2] ^= 1;
        left = dir + "/a.bin";
        right = dir + "/b.bin";
        WriteFile(left, a);
        WriteFile(right, b);
        ASSERT_TRUE(Start());
        app->settings.BinMode = 1;
        ASSERT_NE(app->OpenDocumentFile(JoinCompareKey(left, right)), nullptr);
        Pump();
        {
            // A recorded page keeps its text as characters: as the outlines of its
            // glyphs a page of hex rows took some ten megabytes.
            auto* doc = dynamic_cast<CComVelDoc*>(Documents().at(0));
            ASSERT_NE(doc, nullptr);
            QPicture recorded;
            QPainter painter(&recorded);
            CPrintInfo info;
            info.m_rectDraw = QRect(0, 0, 1323, 1871); // A4 in page units
            doc->PrintPage(painter, info);
            painter.end();
            EXPECT_LT(recorded.size(), 1u << 20);
        }
        int pages = 0;
        const std::string printed = dir + "/printed" + std::to_string(++n) + ".pdf";
        if (c.answer == IDOK) {
            AnswerDialogs(printed);
            ASSERT_TRUE(app->MainFrame()->ExecuteCommand(ID_FILE_PRINT));
            Pump();
            pages = static_cast<int>(PdfPageTexts(printed).size());
            ASSERT_EQ(pages > kPreviewPageLimit, c.cut) << pages;
        }

        const std::string fromPreview = dir + "/preview" + std::to_string(n) + ".pdf";
        AnswerDialogs(fromPreview, 0, 0, true);
        boxes.clear();
        answers = {c.answer};
        EXPECT_TRUE(app->MainFrame()->ExecuteCommand(ID_FILE_PRINT_PREVIEW));
        Pump();
        ASSERT_EQ(boxes.size(), c.cut ? 1u : 0u) << Texts();
        if (c.answer == IDCANCEL) {
            EXPECT_EQ(previewPages, -1) << "no preview after Cancel";
            continue;
        }
        EXPECT_EQ(previewPages, c.cut ? kPreviewPageLimit : pages);
        if (c.cut) {
            EXPECT_NE(boxes[0].text.toStdString().find(std::to_string(pages) + " pages"),
                      std::string::npos)
                << Texts();
            EXPECT_NE(previewTitle.find(std::to_string(pages)), std::string::npos);
        }
        const std::vector<std::string> all = PdfPageTexts(fromPreview);
        ASSERT_EQ(static_cast<int>(all.size()), pages);
        EXPECT_NE(all.back().find("- " + std::to_string(pages) + " -"), std::string::npos);
    }
}

// The folder page at a width: which of the size and time texts it shows.
struct FolderColumnsSeen {
    bool name = false, size = false, time = false;
    bool operator==(const FolderColumnsSeen& o) const {
        return name == o.name && size == o.size && time == o.time;
    }
};

TEST_F(PrintTest, FolderPagesTakeSizeAndTimeColumnsAsTheWidthAllows) {
    std::vector<CDirItem> items1(2), items2(2);
    items1[0].Name = items2[0].Name = "report-2024.txt";
    items1[0].setSize(1234567);
    items2[0].setSize(7654321);
    items1[0].Status = kDirDiff1;
    items2[0].Status = kDirDiff2;
    items1[1].Name = items2[1].Name = "sub";
    items1[1].IsFile = items2[1].IsFile = 0;
    for (auto* items : {&items1, &items2})
        for (CDirItem& e : *items)
            e.UpdateTime = "24/05/01 12:34:56";
    FolderReportInput in;
    in.paths = {{dir + "/one", dir + "/two"}};
    in.items = {{items1.data(), items2.data()}};
    in.rowCount = 2;
    VelSettings s = DefaultSettings();
    const std::string pdf = dir + "/folder.pdf";

    // Wider left margins leave fewer characters per half: both columns, then the time
    // alone, then the size alone, then the name alone.
    const std::vector<FolderColumnsSeen> order = {
        {true, true, true}, {true, false, true}, {true, true, false}, {true, false, false}};
    std::vector<FolderColumnsSeen> seen;
    for (int margin = 0; margin <= 200; margin += 2) {
        s.PrintMargin.Left = margin;
        ReportOutput out;
        ASSERT_TRUE(out.openFile(pdf));
        ASSERT_TRUE(WritePdfPages(
            [&](QPainter& painter, CPrintInfo& info) { DrawDirPage(painter, info, in, s); }, out));
        std::vector<std::string> pages = PdfPageTexts(pdf);
        ASSERT_EQ(pages.size(), 1u);
        const std::string& t = pages[0];
        FolderColumnsSeen now{t.find("report-2024") != std::string::npos,
                              t.find("1,234,567") != std::string::npos &&
                                  t.find("7,654,321") != std::string::npos &&
                                  t.find("---") != std::string::npos,
                              t.find("24/05/01 12:34:56") != std::string::npos};
        if (!now.name)
            break; // no room left at all
        if (seen.empty() || !(seen.back() == now))
            seen.push_back(now);
    }
    EXPECT_TRUE(seen == order) << seen.size();
}

TEST_F(PrintTest, ALongLeftNameStopsBeforeItsSizeColumn) {
    std::vector<CDirItem> items1(1), items2(1);
    items1[0].Name = items2[0].Name = std::string(150, 'N');
    items1[0].setSize(42);
    items1[0].UpdateTime = "24/05/01 12:34:56";
    items1[0].Status = kDirDiff1;
    items2[0].Status = kDirOnlyInFirst;
    FolderReportInput in;
    in.paths = {{dir + "/one", dir + "/two"}};
    in.items = {{items1.data(), items2.data()}};
    in.rowCount = 1;
    VelSettings s = DefaultSettings();
    s.PrintMargin.Left = s.PrintMargin.Right = 0; // room for the size and time columns
    const std::string pdf = dir + "/long.pdf";
    ReportOutput out;
    ASSERT_TRUE(out.openFile(pdf));
    ASSERT_TRUE(WritePdfPages(
        [&](QPainter& painter, CPrintInfo& info) { DrawDirPage(painter, info, in, s); }, out));
    std::vector<PdfWord> words = PdfWords(pdf);
    const PdfWord* size = FindWord(words, 1, "42");
    const PdfWord* header2 = FindWord(words, 1, "[2]");
    ASSERT_TRUE(size && header2);
    RenderedPage g = RenderPage(pdf, 1, 150);
    ASSERT_GT(g.width, 0);
    const int y0 = g.Px(size->yMin) + 1, y1 = g.Px(size->yMax) - 1;
    const double cw = (size->xMax - size->xMin) / 2;
    auto darkIn = [&](double x0, double x1) {
        int n = 0;
        for (int x = g.Px(x0); x <= g.Px(x1); ++x)
            n += g.DarkInColumn(x, y0, y1);
        return n;
    };
    // The blanks before the right-aligned size stay blank; the name fills the rest.
    EXPECT_EQ(darkIn(size->xMin - 6 * cw, size->xMin - 1), 0);
    EXPECT_GT(darkIn(size->xMin - 30 * cw, size->xMin - 14 * cw), 0);
    EXPECT_LT(size->xMax, header2->xMin);
}

} // namespace
} // namespace vel::test
