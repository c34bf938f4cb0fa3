// SPDX-License-Identifier: GPL-3.0-or-later
// Joining the pages of PDF files: the sheets come out in the order asked, a page
// shown twice included, each with what it showed; a file it does not read as
// expected gives nothing, so that the job goes to Qt's engine whole.
#include "app/printing/pdfsheets.h"
#include "guisupport/pdfreading.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A PDF file of these objects, numbered from 1, with its cross-reference table.
std::string File(const std::vector<std::string>& objects, const std::string& trailerExtra = {})
{
    std::string file = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is added, so it is the place of its first byte. The header is 9
        // bytes long, so object 1 starts at 9.
        offsets.push_back(file.size());
        file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = file.size();
    // One more than the objects, because entry 0 is the head of the list of free entries and
    // stands for no object.
    file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        char entry[24];
        // Each entry must be exactly 20 bytes, the space before the newline included, because
        // readers find an entry by multiplying. The buffer also has room for the closing null.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        file += entry;
    }
    // The catalogue and the information are always named as objects 1 and 2, so callers pass them
    // in that order. Extra entries need a leading space.
    file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info 2 0 R" + trailerExtra +
        " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return file;
}

std::string Content(const std::string& word)
{
    const std::string text = "BT /F1 24 Tf 72 700 Td (" + word + ") Tj ET";
    // The length counts the drawing commands alone, without the newlines around them: 36 for
    // Alpha.
    return "<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text + "\nendstream";
}

// Pages showing the words, in a page tree of its own, with a shared font.
std::string FileOfPages(const std::vector<std::string>& words, const std::string& treeExtra = {},
                        const std::string& pageExtra = {})
{
    // 1 catalogue, 2 information, 3 tree, 4 font, then a page and its content per word.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 3 0 R >>", "<< /Title (joined) >>", "",
                                        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string kids;
    for (size_t i = 0; i < words.size(); ++i) {
        // The number the next object will get: the first word has page 5 and content 6, the second
        // 7 and 8.
        const size_t page = objects.size() + 1;
        kids += std::to_string(page) + " 0 R ";
        objects.push_back(
            "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> "
            ">> /Contents " +
            std::to_string(page + 1) + " 0 R " + pageExtra + ">>");
        objects.push_back(Content(words[i]));
    }
    // Its place was held by an empty string until now, as the list of pages is known only after
    // the loop. Two words give the kids 5 and 7.
    objects[2] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(words.size()) + treeExtra + " >>";
    return File(objects);
}

}  // namespace

TEST(PdfSheets, SheetsComeInTheOrderAskedEachWithItsOwnPage)
{
    const std::string first = FileOfPages({"Alpha", "Beta"});
    const std::string second = FileOfPages({"Gamma"});
    // Each pair is a file and a page in it, both counted from 0, so {1, 0} is Gamma. Both files
    // number their objects from 1, so the join has to keep two different objects 5 apart.
    const std::string joined = JoinPdfSheets({first, second}, {{0, 0}, {1, 0}, {0, 1}, {0, 0}});
    ASSERT_FALSE(joined.empty());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("joined.pdf"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(joined.data(), qint64(joined.size()));
    out.close();
    EXPECT_EQ(ToolComplaints({"pdfinfo", path}), QString());
    EXPECT_TRUE(RunTool({"pdfinfo", path}).contains(QStringLiteral("joined")));
    ASSERT_EQ(PdfPageCount(path), 4);
    const char* expected[] = {"Alpha", "Gamma", "Beta", "Alpha"};
    for (int page = 1; page <= 4; ++page)
        EXPECT_EQ(PdfPageWords(path, page), QStringList{QString::fromLatin1(expected[page - 1])}) << page;
}

TEST(PdfSheets, WhatItDoesNotReadAsExpectedGivesNothing)
{
    struct Row {
        const char* name;
        std::string file;
        PdfSheet sheet;
    };
    const std::string good = FileOfPages({"Alpha"});
    std::string torn = good;
    torn.resize(good.size() / 2);
    std::string movedTable = good;
    // The searched text is 10 characters long, so this changes the first digit of the table's
    // offset.
    movedTable.replace(movedTable.rfind("startxref\n") + 10, 1, "9");
    std::string farNumbers = good;
    // The 0 and the space keep the search from stopping at the end of startxref, which also
    // contains xref and a newline.
    farNumbers.replace(farNumbers.rfind("xref\n0 "), 7, "xref\n999999999 ");
    const Row rows[] = {
        {"a sheet naming a page the file lacks", good, {0, 1}},
        {"a sheet naming a file not given", good, {1, 0}},
        {"a page tree that gives its pages what they inherit",
         FileOfPages({"Alpha"}, " /MediaBox [0 0 612 792]"),
         {0, 0}},
        {"a page reached from another object than the tree",
         FileOfPages({"Alpha"}, {}, "/Annots [<< /P 5 0 R >>] "),
         {0, 0}},
        {"an update appended to the file", File({"<< /Type /Catalog /Pages 3 0 R >>"}, " /Prev 9"), {0, 0}},
        {"half a file", torn, {0, 0}},
        {"a cross-reference table not where it is said to be", movedTable, {0, 0}},
        {"objects numbered far past what the file could hold", farNumbers, {0, 0}},
        {"no PDF at all", "Level 1:\n  Magic Missile\n", {0, 0}},
    };
    // The unchanged file does join, so a refusal below comes from what its row changes.
    ASSERT_FALSE(JoinPdfSheets({good}, {{0, 0}}).empty());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(JoinPdfSheets({row.file}, {row.sheet}), "");
    }
}
