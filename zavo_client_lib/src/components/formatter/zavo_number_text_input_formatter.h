#pragma once

#include "components/formatter/zavo_text_edit_value.h"

#include <optional>

namespace zavo {

struct ZavoNumberFormatterOptions
{
    bool allowNegative = false;
    // Only matters with 0 decimals: then "0" and "-0" are refused.
    bool allowZero = true;
    // Most digits before the separator, the sign not counted.
    int integerNumber = 7;
    // Inclusive upper bound; there is no lower bound.
    std::optional<double> maxValue;

    // Named changes on a copy: ZavoNumberFormatterOptions{}.negatives().integerDigits(2).
    ZavoNumberFormatterOptions negatives(bool allow = true) const
    {
        auto o = *this;
        o.allowNegative = allow;
        return o;
    }
    ZavoNumberFormatterOptions zero(bool allow) const
    {
        auto o = *this;
        o.allowZero = allow;
        return o;
    }
    ZavoNumberFormatterOptions integerDigits(int digits) const
    {
        auto o = *this;
        o.integerNumber = digits;
        return o;
    }
    ZavoNumberFormatterOptions maximum(std::optional<double> max) const
    {
        auto o = *this;
        o.maxValue = max;
        return o;
    }
};

// The input rule of every numeric field: the field never holds a text that is not
// a number of the allowed shape. Shown with a decimal comma; a typed point becomes
// a comma. A pasted figure is read as other programs write it ("1 234,50",
// "1.234,50", "12 €", "−3"), then takes the rules of typed ones.
class ZavoNumberTextInputFormatter : public ZavoTextInputFormatter
{
public:
    explicit ZavoNumberTextInputFormatter(int decimals, ZavoNumberFormatterOptions options = {});

    int decimals() const { return m_decimals; }
    const ZavoNumberFormatterOptions &options() const { return m_options; }

    ZavoTextEditValue formatEditUpdate(const ZavoTextEditValue &oldValue,
                                       const ZavoTextEditValue &newValue) const override;

    // Field text back to a number: "," read as the decimal point. An unreadable text
    // gives 0, or nullopt when canBeNull. formatValue rounds to the formatter's decimals.
    std::optional<double> formatToDouble(const QString &text,
                                         bool canBeNull = false,
                                         bool formatValue = false) const;

    // The number a field under this rule holds once the text is put in it,
    // as a paste is ("1 234,50" with any space, "1.234,50", "−3"): nullopt
    // for a blank text or one the rule refuses ("12x", a lone "-").
    std::optional<double> readAsEntered(const QString &text) const;

    // A figure as other programs write it, read as a paste is and with no
    // field's limits ("1 234,50", "1.234,50", "12 €", "−3"); nullopt when
    // it is no figure.
    static std::optional<double> readFigure(const QString &text);

    static const QString &shownSeparator();

private:
    QString formatBasic(const QString &text, bool erasing) const;

    int m_decimals;
    ZavoNumberFormatterOptions m_options;
};

namespace ZavoDoubleExtension {
// The text a numeric field with that formatter shows for the value: "12,50" for 12.5
// with 2 decimals; "" when the formatter refuses it (sign, size, maximum, NaN).
QString toStringFromFormatter(double value, const ZavoNumberTextInputFormatter &formatter);
// The text a numeric field shows for a stored value: the formatter's own when
// it takes the value as it is, else the value as stored with a decimal comma
// ("12345678,5" beyond the digits allowed, "-2" where no sign is, "0,12345"
// beyond the decimals), which the field then marks; "" for NaN or infinity.
QString storedNumberText(double value, const ZavoNumberTextInputFormatter &formatter);
} // namespace ZavoDoubleExtension

} // namespace zavo
