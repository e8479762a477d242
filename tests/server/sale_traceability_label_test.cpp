// The traceability label of a sold line names the lot the line took, with
// what the lot carries: its supplier lot, its use-by date and the answers
// given at reception, on one page of the printer's label size.
#include "print_test_support.h"

namespace zavo::server::testing {
namespace {

class SaleTraceabilityLabelTest : public PrintTest
{
protected:
    // A sold line that took a received lot with reception answers.
    json lineWithAnsweredLot()
    {
        for (const auto &line : engine.state().store.all("SaleDetail")) {
            if (!line["lotId"].is_number_integer())
                continue;
            const auto lot = engine.state().store.find("Lot", line["lotId"].get<long long>());
            if (lot && (*lot)["lotAttributes"].is_array() && !(*lot)["lotAttributes"].empty())
                return line;
        }
        ADD_FAILURE() << "no demo sale line took a lot with reception answers";
        return json::object();
    }
};

TEST_F(SaleTraceabilityLabelTest, NamesTheLotItsDatesAndItsReceptionAnswersOnOneLabel)
{
    const json line = lineWithAnsweredLot();
    ASSERT_FALSE(HasFailure());
    json lot = *engine.state().store.find("Lot", line["lotId"].get<long long>());
    lot["supplierLot"] = "SUP-7781";
    lot["durationDate"] = "2026-12-31T00:00:00.000";
    engine.state().store.put("Lot", lot);

    const struct
    {
        const char *language;
        std::vector<std::string> expected;
    } cases[] = {
        {"en-GB",
         {"Lot " + line["lotCode"].get<std::string>(),
          "Supplier lot SUP-7781",
          "Use by 31/12/2026",
          "Calibre: ",
          "Température à réception: ",
          "Contrôle visuel: yes",
          line["productCode"].get<std::string>()}},
        {"fr-FR", {"Lot fournisseur SUP-7781", "DLC 31/12/2026", "Contrôle visuel: oui"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        const PrintedAnswer label
            = get("/Print/Sale/TraceabilityLabel",
                  {{"detail_id", idText(line)}, {"width", "100"}, {"height", "60"}},
                  c.language);
        EXPECT_PRINTED_PDF(label);
        for (const std::string &text : c.expected)
            EXPECT_NE(withoutSpaces(label.text).find(withoutSpaces(text)), std::string::npos)
                << text << "\n"
                << label.text;
        EXPECT_EQ(zavo::testing::pdfPageCount(label.bytes), 1) << "a label is one page";
        const auto page = zavo::testing::pdfFirstPageSize(label.bytes);
        EXPECT_NEAR(page.widthMm, 100, 0.2);
        EXPECT_NEAR(page.heightMm, 60, 0.2);
    }
}

TEST_F(SaleTraceabilityLabelTest, ASizeGivenByHalfOrOutOfRangeIsHandledAsTheRouteSays)
{
    const json line = lineWithAnsweredLot();
    ASSERT_FALSE(HasFailure());
    // Only one of the two sizes: the server's own label size.
    const PrintedAnswer half = get("/Print/Sale/TraceabilityLabel",
                                   {{"detail_id", idText(line)}, {"width", "50"}});
    EXPECT_PRINTED_PDF(half);
    EXPECT_NEAR(zavo::testing::pdfFirstPageSize(half.bytes).widthMm, 100, 0.2);
    EXPECT_EQ(get("/Print/Sale/TraceabilityLabel",
                  {{"detail_id", idText(line)}, {"width", "5"}, {"height", "60"}})
                  .status,
              400);
}

} // namespace
} // namespace zavo::server::testing
