// The production order codes' labels and the cells of the order list.
#include "helpers/manufacturing_function_helper.h"
#include "l10n/ui_language.h"
#include "pages/manufacturing/manufacturing_production_list_modal.h"

#include <gtest/gtest.h>

namespace {

using zavo::ManufacturingFunctionHelper;
using zavo::ManufacturingProduction;
using zavo::ManufacturingProductionListModal;

// Codes are matched with their case: "COMPONENT" has a label while "component" gives an empty
// text. An unlisted or empty code also gives an empty text rather than the code itself, so a
// caller can't rely on seeing something for every order.
TEST(ManufacturingLabels, EachCodeHasItsLabelAndAnyOtherNone)
{
    const std::pair<const char *, const char *> statuses[] = {
        {"D", "Brouillon"}, {"P", "En cours"}, {"T", "Terminé"}, {"C", "Annulé"}, {"X", ""}, {"", ""}};
    // The code is streamed into the message because each failure of the loop reports the same
    // place.
    for (const auto &[code, label] : statuses)
        EXPECT_EQ(ManufacturingFunctionHelper::getProductionStatusLabel(code), QString::fromUtf8(label))
            << code;
    const std::pair<const char *, const char *> types[] = {{"CONSUMABLE", "Consommable"},
                                                           {"COMPONENT", "Composant"},
                                                           {"RESOURCE", "Ressource"},
                                                           {"component", ""},
                                                           {"", ""}};
    for (const auto &[code, label] : types)
        EXPECT_EQ(ManufacturingFunctionHelper::getProductionLineTypeLabel(code),
                  QString::fromUtf8(label))
            << code;
}

TEST(ManufacturingLabels, AnOrdersRowShowsItsRecipeDatesAndShortestAmount)
{
    // rowTexts takes no locale, so the French dates below depend on this shared setting. The
    // checks are EXPECT, not ASSERT, so a failed one still reaches the last line, which clears the
    // locale again.
    zavo::applyUiLocale(QLocale(QLocale::French, QLocale::France));
    ManufacturingProduction order;
    order.production = QStringLiteral("PR000007");
    order.status = QStringLiteral("T");
    order.plannedDate = zavo::ZavoDateTime::local(2026, 3, 5, 8, 30);
    // The seconds show in the start cell, while the planned cell drops its 8:30 and keeps the day.
    order.startDate = zavo::ZavoDateTime::local(2026, 3, 5, 9, 15, 7);
    // A whole amount still gets one decimal, "120.0", with a point even under the French locale.
    order.totalAmount = 120;
    order.bom = zavo::ManufacturingBom{};
    order.bom->code = QStringLiteral("SMOKED_SALMON");
    EXPECT_EQ(ManufacturingProductionListModal::rowTexts(order),
              (QStringList{"PR000007",
                           "Terminé",
                           "SMOKED_SALMON",
                           "5 mars 2026",
                           "5 mars 2026 09:15:07",
                           "",
                           "120.0"}));
    order.bom.reset();
    order.totalAmount = 12.5;
    order.status = QStringLiteral("Z");
    const QStringList other = ManufacturingProductionListModal::rowTexts(order);
    EXPECT_EQ(other.at(1), "");
    EXPECT_EQ(other.at(2), "") << "no recipe";
    EXPECT_EQ(other.at(6), "12.5");
    // An absent amount leaves its cell empty and isn't shown as zero.
    order.totalAmount.reset();
    EXPECT_EQ(ManufacturingProductionListModal::rowTexts(order).at(6), "");
    zavo::applyUiLocale(std::nullopt);
}

} // namespace
