// Status and source chips of sales and arrival documents: labels in both
// languages, colours and fallbacks.
#include "helpers/order_source_helper.h"
#include "helpers/order_status_helper.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <optional>

namespace {

using zavo::OrderSourceHelper;
using zavo::OrderStatusHelper;

struct DefaultLocale
{
    explicit DefaultLocale(QLocale locale)
        : saved(QLocale())
    {
        QLocale::setDefault(locale);
    }
    ~DefaultLocale() { QLocale::setDefault(saved); }
    QLocale saved;
};

struct LabelCase
{
    std::optional<QString> code;
    bool invoiced;
    const char *english;
    const char *french;
    QRgb color;
};

TEST(OrderStatusHelper, LabelsAndColours)
{
    const LabelCase cases[] = {
        {"Q", true, "Invoiced", "Facturée", 0xFF22C55E},
        {std::nullopt, true, "Invoiced", "Facturée", 0xFF22C55E},
        {"Q", false, "Quotes", "Devis", 0xFFDC2626},
        {"O", false, "Ordered", "Commandée", 0xFFEAB308},
        {"P", false, "In progress", "En cours", 0xFFA3826C},
        {"C", false, "Confirmed", "Confirmée", 0xFF3B82F6},
        {"V", false, "Validated", "Validé", 0xFFA855F7},
        {"L", false, "Legacy", "Legacy", 0xFF1E40AF},
        {"F", false, "", "", 0x00000000},
        {"q", false, "", "", 0x00000000},
        {std::nullopt, false, "", "", 0x00000000},
    };
    for (const LabelCase &c : cases) {
        SCOPED_TRACE(c.code.value_or("null").toStdString());
        EXPECT_EQ(OrderStatusHelper::getStatusColor(c.code, c.invoiced), c.color);
        {
            DefaultLocale french(QLocale(QLocale::French, QLocale::France));
            EXPECT_EQ(OrderStatusHelper::getStatusLabel(c.code, c.invoiced),
                      QString::fromUtf8(c.french));
        }
        DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(OrderStatusHelper::getStatusLabel(c.code, c.invoiced),
                  QString::fromUtf8(c.english));
    }
}

TEST(OrderSourceHelper, LabelsAndColours)
{
    const LabelCase cases[] = {
        {"MANUAL", false, "Manual", "Manuelle", 0xFF607D8B},
        {"B2B", false, "B2B site", "Site B2B", 0xFF3B82F6},
        {"EDI", false, "EDI", "EDI", 0xFFEAB308},
        {"AI", false, "AI", "IA", 0xFFA855F7},
        {"CRM", false, "CRM", "CRM", 0xFFFF9800},
        {"IMPORT", false, "Import", "Import", 0xFF1E40AF},
        {"manual", false, "N/A", "N/A", 0x00000000},
        {"module.AI", false, "AI", "IA", 0x00000000},
        {"", false, "", "", 0x00000000},
        {std::nullopt, false, "", "", 0x00000000},
    };
    for (const LabelCase &c : cases) {
        SCOPED_TRACE(c.code.value_or("null").toStdString());
        EXPECT_EQ(OrderSourceHelper::getSourceColor(c.code), c.color);
        {
            DefaultLocale french(QLocale(QLocale::French, QLocale::Canada));
            EXPECT_EQ(OrderSourceHelper::getSourceLabel(c.code), QString::fromUtf8(c.french));
        }
        DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedKingdom));
        EXPECT_EQ(OrderSourceHelper::getSourceLabel(c.code), QString::fromUtf8(c.english));
    }
}

} // namespace
