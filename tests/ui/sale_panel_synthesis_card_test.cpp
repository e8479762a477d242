// The summary card of the sale panel: VAT rows in the text order of their
// regime whatever order the server sent, headings alone without VAT, figures
// written with a decimal point and the units the panel shows.
#include "pages/sale/sale_panel/sale_panel_synthesis_card.h"

#include "l10n/ui_language.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

// Gives hand-built figures to the summary card and reads back what it displays, partly through the
// card's accessors and partly through its labels found by object name. Each test gets a fresh
// card, which counts as loading until setSynthesis brings data and again once it is given nullopt.
// The French locale is applied around each test because the amounts must keep their decimal point
// under it.
SaleVatInfo panelVat(const char *regime, double rate, double base, double amount)
{
    SaleVatInfo info;
    info.productVatAppliance = QString::fromLatin1(regime);
    info.vatRate = rate;
    info.vatBase = base;
    info.vatAmount = amount;
    return info;
}

class SalePanelSynthesisCardTest : public ::testing::Test
{
protected:
    void SetUp() override { applyUiLocale(QLocale(QLocale::French, QLocale::France)); }
    void TearDown() override { applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // findChildren returns the labels in child order, so the list follows the columns only while
    // the card creates its headings from left to right.
    QStringList vatHeadings() const
    {
        QStringList texts;
        for (QLabel *head : card.findChildren<QLabel *>("salePanelVatHead"))
            texts << head->text();
        return texts;
    }

    // As a member it is constructed before SetUp runs, hence before the French locale is applied.
    SalePanelSynthesisCard card;
};

TEST_F(SalePanelSynthesisCardTest, VatRowsFollowTheRegimeLabelsWhateverTheServerOrder)
{
    SaleSynthesis synthesis;
    synthesis.vatDetails = {panelVat("T2", 5.5, 10, 0.55),
                            panelVat("T1", 20, 1234.5, 246.9),
                            panelVat("N", 0, 3, 0)};
    card.setSynthesis(synthesis);
    EXPECT_EQ(card.vatRows(),
              (QList<QStringList>{{"N", "0.00 %", "3.00 €", "0.00 €"},
                                  {"T1", "20.00 %", "1234.50 €", "246.90 €"},
                                  {"T2", "5.50 %", "10.00 €", "0.55 €"}}))
        << "a decimal point in French too";
    // Three rows of four columns; the headings have another object name and are not counted.
    EXPECT_EQ(card.findChildren<QLabel *>("salePanelVatCell").size(), 12);
    EXPECT_EQ(card.synthesis()->vatDetails.first().productVatAppliance, "N") << "sorted in place";
}

// An empty synthesis is data that has arrived, so it ends the loading; only nullopt means that
// nothing is there yet.
TEST_F(SalePanelSynthesisCardTest, WithoutVatTheHeadingsStandAlone)
{
    EXPECT_TRUE(card.isLoading());
    card.setSynthesis(SaleSynthesis{});
    EXPECT_FALSE(card.isLoading());
    EXPECT_TRUE(card.vatRows().isEmpty());
    EXPECT_TRUE(card.findChildren<QLabel *>("salePanelVatCell").isEmpty());
    EXPECT_EQ(vatHeadings(), (QStringList{"TVA", "Taux", "Base HTVA", "Montant"}));
    card.setSynthesis(std::nullopt);
    EXPECT_TRUE(card.isLoading());
}

TEST_F(SalePanelSynthesisCardTest, FiguresAndTitle)
{
    SaleSynthesis synthesis;
    synthesis.productNumber = 3;
    synthesis.lineNumber = 4;
    // The half box tests the rounding: 2.5 is shown as "3", while the weight keeps one decimal.
    synthesis.totalBox = 2.5;
    synthesis.totalUnit = 36;
    synthesis.totalWeight = 12;
    synthesis.totalGrossAmount = 1234.5;
    synthesis.totalAmount = 1302.4;
    card.setDocument("VE000017", "Pizzeria Da Marco");
    card.setSynthesis(synthesis);
    // The keys stay English although the locale is French and the title below is in French.
    const std::pair<const char *, const char *> cases[] = {
        {"Products", "3"},
        {"Lines", "4"},
        {"Box", "3"},
        {"Pieces", "36"},
        {"Weight", "12.0 KG"},
        {"Gross total ex tax", "1234.50 €"},
        {"Total including tax", "1302.40 €"},
    };
    for (const auto &[label, text] : cases)
        EXPECT_EQ(card.figureText(label), text) << label;
    EXPECT_EQ(card.title(), "Synthèse — VE000017");
    EXPECT_EQ(card.customerName(), "Pizzeria Da Marco");
}

} // namespace
} // namespace zavo::test
