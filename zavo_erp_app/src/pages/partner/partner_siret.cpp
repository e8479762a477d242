/*
 * Keeps the SIRET field to digits while it is edited and judges its length separately.
 */
#include "pages/partner/partner_siret.h"

#include "components/formatter/zavo_text_edit_value.h"

namespace zavo::partner_siret {

namespace {

class SiretDigitsFormatter : public ZavoTextInputFormatter
{
public:
    ZavoTextEditValue formatEditUpdate(const ZavoTextEditValue &oldValue,
                                       const ZavoTextEditValue &newValue) const override
    {
        // One wrong character refuses the whole edit: pasting "732 829" changes nothing, whereas
        // `digitsOf` would make it "732829".
        for (const QChar c : newValue.text)
            if (!c.isDigit())
                return oldValue;
        return newValue;
    }
};

} // namespace

std::shared_ptr<ZavoTextInputFormatter> digitsFormatter()
{
    return std::make_shared<SiretDigitsFormatter>();
}

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits.append(c);
    return digits;
}

std::optional<QString> validity(const QString &text)
{
    // Nine digits are a SIREN: the look-up offers every establishment of it.
    if (text.isEmpty() || text.size() == 9 || text.size() == 14)
        return std::nullopt;
    // Having a value at all means refusal, whatever the text: 8 characters end here, 9 or 14 do
    // not.
    return QString();
}

} // namespace zavo::partner_siret
