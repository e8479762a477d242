// The tables of printed documents break their texts between words only: a
// lot code or a word of a heading never runs over two lines while another
// column has room to spare.
#include "pdf_text.h"
#include "printing/pdf_document.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace zavo::server::testing
