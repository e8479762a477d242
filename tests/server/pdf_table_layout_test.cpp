// The tables of printed documents break their texts between words only: a
// lot code or a word of a heading never runs over two lines while another
// column has room to spare.
#include "pdf_text.h"
#include "printing/pdf_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace zavo::server::testing {
namespace {

using printing::Align;
using printing::PdfDocument;
using printing::TableColumn;

TEST(PdfTableLayout, CodesAndWordsOfNarrowColumnsStayWhole)
{
    PdfDocument pdf;
    // The shares of an inventory summary with its theoretical stock: the
    // measures' columns are narrow beside the designation.
    const std::vector<TableColumn> columns{{"Article", 1.1},
                                           {"Désignation", 2.6},
                                           {"Lot", 0.6},
                                           {"Colis théo.", 0.5, Align::Right},
                                           {"Pièces comptées", 0.5, Align::Right},
                                           {"Poids compté", 0.5, Align::Right}};
    pdf.table(columns, {{"SAUM01", "Saumon Atlantique entier", "L2601-SAUMON01", "2", "12", "3,00"},
                        {"EPIC01", "Épices", "L2612-EPICES01", "1", "4", "0,50"}});
    const std::string text = zavo::testing::pdfText(pdf.finish());
    for (const char *whole : {"L2601-SAUMON01", "L2612-EPICES01", "comptées", "compté", "théo."})
        EXPECT_NE(text.find(whole), std::string::npos) << whole << " in:\n" << text;
}

// A row or a paragraph taller than a page goes on over the next pages, the
// table's head above each part, instead of being drawn past the foot of its
// page where its last lines are lost.
TEST(PdfTableLayout, ARowOrAParagraphTallerThanAPageGoesOnOverTheNextPages)
{
    const auto words = [](const char *stem) {
        std::string text;
        for (int i = 0; i < 2500; ++i)
            text += (i ? " " : "") + std::string(stem) + std::to_string(i);
        return text;
    };
    PdfDocument pdf;
    pdf.table({{"Ligne", 0.4}, {"Désignation", 3}, {"Montant", 0.6, Align::Right}},
              {{"1", "Commentaire " + words("mot"), "12,00"}, {"2", "Dernière", "3,00"}});
    pdf.paragraph(words("terme"));
    const std::string bytes = pdf.finish();
    std::set<std::string> read;
    std::istringstream text(zavo::testing::pdfText(bytes));
    std::size_t heads = 0;
    for (std::string word; text >> word;) {
        heads += word == "Désignation";
        read.insert(word);
    }
    for (const char *stem : {"mot", "terme"})
        for (int i = 0; i < 2500; ++i)
            ASSERT_TRUE(read.count(stem + std::to_string(i))) << stem << i << " is missing";
    for (const char *word : {"Commentaire", "12,00", "Dernière", "3,00"})
        EXPECT_TRUE(read.count(word)) << word;
    EXPECT_GT(zavo::testing::pdfPageCount(bytes), 4);
    EXPECT_GT(heads, 2u) << "the head above each part of the row";
}

// A label pasted whole, 2,000 letters without a space, prints whole in its
// cell and as a paragraph, laid out in the lines it fills: its width as a
// word was measured in a box one point wide, a letter a line, and pango's cost
// of breaking a word grows with the square of its length (a label of 30,000
// letters took minutes to print).
TEST(PdfTableLayout, ATextWithoutSpacesIsLaidOutInTheLinesItFills)
{
    const std::string letters(2000, 'W');
    PdfDocument pdf;
    pdf.table({{"Article", 1}, {"Désignation", 3}, {"Montant", 1, Align::Right}},
              {{"SAUM01", letters, "3,00"}});
    pdf.paragraph(letters);
    // Some 50 lines in the cell (measured twice, drawn once) and 30 in the
    // paragraph (measured and drawn).
    EXPECT_LT(pdf.linesLaidOut(), 600);
    const std::string text = zavo::testing::pdfText(pdf.finish());
    EXPECT_EQ(std::count(text.begin(), text.end(), 'W'), 4000) << text.substr(0, 400);
}

} // namespace
} // namespace zavo::server::testing
