/*
 * Turns header values into trimmed address parts, labels and dated texts without keeping any
 * state; both the invoice line and the print chips get their date from shortDate().
 */
#include "pages/document_editor/header/document_header_texts.h"

#include "helpers/document_code_labels.h"
#include "l10n/app_localizations.h"

namespace zavo::DocumentHeaderTexts {

QStringList geocodingParts(const QString &address1,
                           const QString &zipCode,
                           const QString &city,
                           const std::optional<QString> &countryName)
{
    QStringList parts;
    // A missing country becomes an empty string and is dropped like a blank field: " 1 rue A ",
    // "", "Lyon" and no country give "1 rue A" and "Lyon".
    for (const QString &part : {address1, zipCode, city, countryName.value_or(QString())})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts;
}

QString creditNoteTypeLabel(const std::optional<QString> &type)
{
    return type ? DocumentCodeLabels::creditNoteTypeLabel(*type) : QString();
}

QString shortDate(const ZavoDateTime &value)
{
    // Converted to local time before the day is taken: 23:30 UTC on 31 March is 01/04 at UTC+2.
    return value.toLocal().toQDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString invoiceText(const std::optional<InvoiceInformation> &invoice)
{
    if (!invoice)
        return {};
    return invoice->invoiceReference + QStringLiteral(" — ") + shortDate(invoice->invoiceDate);
}

QStringList printDateChips(const QList<QPair<const char *, std::optional<ZavoDateTime>>> &dates)
{
    const AppLocalizations texts = AppLocalizations::current();
    QStringList chips;
    for (const auto &[code, date] : dates)
        if (date)
            chips << texts.templateSettingsType(QString::fromLatin1(code)) + QStringLiteral(" : ")
                         + shortDate(*date);
    return chips;
}

} // namespace zavo::DocumentHeaderTexts
