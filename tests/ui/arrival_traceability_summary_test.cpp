// The card at the top of the traceability forms.
#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_traceability_line_summary.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace zavo;

namespace {

TEST(ArrivalTraceabilitySummary, writesTheQuantityInItsBuyUnitAndADashForWhatIsMissing)
{
    struct Case
    {
        std::optional<double> quantity;
        std::optional<QString> unit;
        const char *text;
    };
    // The quantity is shown with at least one decimal, so 12 reads "12.0". An empty unit name acts
    // like a missing one and leaves no trailing space, and without a quantity the unit is not
    // shown alone.
    for (const Case &c : {Case{12, QStringLiteral("Kilogramme"), "12.0 Kilogramme"},
                          Case{12, std::nullopt, "12.0"},
                          Case{2.5, QString(), "2.5"},
                          Case{std::nullopt, QStringLiteral("Colis"), ""}}) {
        ArrivalTraceabilityLine line;
        line.buyQuantity = c.quantity;
        line.buyUnitName = c.unit;
        EXPECT_EQ(ArrivalTraceabilityLineSummary::quantityText(line), c.text);
    }

    ArrivalTraceabilityLine line;
    line.productCode = QStringLiteral("THON01");
    line.label1 = QStringLiteral("Longe de thon albacore");
    // The labels are found by object name, so renaming one in the card makes findChild return null
    // and the test crash instead of failing.
    const ArrivalTraceabilityLineSummary card(line);
    EXPECT_EQ(card.findChild<QLabel *>("summaryCode")->text(), "THON01");
    EXPECT_EQ(card.findChild<QLabel *>("summaryLabel")->text(), "Longe de thon albacore");
    EXPECT_EQ(card.findChild<QLabel *>("summaryLot")->text(), "—") << "a line without lot";
    // quantityText returns an empty string for a missing quantity, and the dash is put in by the
    // card.
    EXPECT_EQ(card.findChild<QLabel *>("summaryQuantity")->text(), "—");
}

} // namespace
