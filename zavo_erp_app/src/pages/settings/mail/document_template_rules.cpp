/*
 * Plain functions over codes, strings and lists, with no widget and no changing state. Fixed
 * tables give a type code its colour and its variables, a tag is spliced into a text, and
 * recipients pass between their stored form and the entries of one kind. isRecipientListChanged
 * reads the stored side through recipientEntries, so both sides of its comparison write a
 * representative the same way. toRecipients goes the other way for a save, and
 * templateRecipientProblem judges one entry on its own.
 */
#include "pages/settings/mail/document_template_rules.h"

#include "models/mail/recipient_placeholders.h"
#include "validators/zavo_validators.h"

#include <QHash>
#include <QSet>

namespace zavo {

namespace {

// Read as 0xAARRGGBB, so the leading FF makes it opaque; the table below follows the same form.
constexpr QRgb kTemplateNeutralColour = 0xFF525252;

const QList<DocumentTemplateVariable> &orderTemplateVariables()
{
    static const QList<DocumentTemplateVariable> variables{
        {"Numéro de commande", "%order_number%"},
        {"Numéro de facture", "%invoice_number%"},
        {"Nom du tiers (Client ou fournisseur)", "%tp_name%"},
        {"Montant TTC", "%amount%"},
        {"Montant HT", "%amount_exluding_tax%"},
    };
    return variables;
}

const QList<DocumentTemplateVariable> &customerTemplateVariables()
{
    static const QList<DocumentTemplateVariable> variables{
        {"Code client", "%customer_code%"},
        {"Raison sociale", "%customer_company_name%"},
        {"Raison commerciale", "%customer_commercial_name%"},
    };
    return variables;
}

} // namespace

QRgb documentTypeColour(const QString &code)
{
    // The sale and arrival codes of the same document share a colour (both quotes are 0xFFDC2626),
    // so change them in pairs.
    static const QHash<QString, QRgb> colours{
        {QStringLiteral("ARRIVAL_DELIVERY_NOTE"), 0xFF3B82F6},
        {QStringLiteral("ARRIVAL_ORDER"), 0xFFEAB308},
        {QStringLiteral("ARRIVAL_QUOTE"), 0xFFDC2626},
        {QStringLiteral("ARRIVAL_INVOICE"), 0xFF22C55E},
        {QStringLiteral("SALE_DELIVERY_NOTE"), 0xFF3B82F6},
        {QStringLiteral("SALE_ORDER"), 0xFFEAB308},
        {QStringLiteral("SALE_QUOTE"), 0xFFDC2626},
        {QStringLiteral("SALE_INVOICE"), 0xFF22C55E},
        {QStringLiteral("SALE_PROFORMA"), 0xFFF97316},
        {QStringLiteral("SALE_DSA"), 0xFFA855F7},
        {QStringLiteral("PICKING_NOTE"), 0xFF2563EB},
    };
    // The match is exact, case included: "sale_order" would get the neutral colour.
    return colours.value(code, kTemplateNeutralColour);
}

QList<DocumentTemplateVariable> availableVariables(const QString &code)
{
    // These eight codes share one list. A code that reaches no branch, such as SALE_PROFORMA, gets
    // an empty list.
    static const QSet<QString> orderTypes{QStringLiteral("SALE_QUOTE"),
                                          QStringLiteral("SALE_ORDER"),
                                          QStringLiteral("SALE_DELIVERY_NOTE"),
                                          QStringLiteral("SALE_INVOICE"),
                                          QStringLiteral("ARRIVAL_QUOTE"),
                                          QStringLiteral("ARRIVAL_ORDER"),
                                          QStringLiteral("ARRIVAL_DELIVERY_NOTE"),
                                          QStringLiteral("ARRIVAL_INVOICE")};
    if (orderTypes.contains(code))
        return orderTemplateVariables();
    if (code == QLatin1String("CUSTOMER_TARIFF"))
        return customerTemplateVariables();
    if (code == QLatin1String("SALE_INVOICE_STATEMENT")) {
        // A copy of the shared static list: the two period tags make five here, while
        // CUSTOMER_TARIFF keeps its three.
        QList<DocumentTemplateVariable> statement = customerTemplateVariables();
        statement.append(DocumentTemplateVariable{"Date de début de période", "%from%"});
        statement.append(DocumentTemplateVariable{"Date de fin de période", "%to%"});
        return statement;
    }
    return {};
}

TextInsertion insertVariable(const QString &text, int start, int end, const QString &tag)
{
    // A start past the end counts as no caret, and end is dropped with it so that nothing is
    // replaced: in "Bonjour" (7 characters) a start of 9 appends the tag.
    if (start < 0 || start > text.size()) {
        start = int(text.size());
        end = start;
    }
    // The check above ensures start <= size, which qBound needs. An end before start becomes an
    // empty range, and one past the text stops at its end. "Hello X" with start 6, end 7 and
    // "%to%" gives "Hello %to%" and a caret at 6 + 4 = 10.
    end = qBound(start, end, int(text.size()));
    QString result = text;
    result.replace(start, end - start, tag);
    return {result, start + int(tag.size())};
}

QStringList recipientEntries(const QList<DocumentRecipient> &recipients,
                             const QString &recipientType)
{
    QStringList entries;
    for (const DocumentRecipient &recipient : recipients) {
        if (recipient.recipientType != recipientType)
            continue;
        // A representative is known by its type, and its email field is not read here.
        entries.append(recipient.type == QLatin1String(DocumentRecipient::kRepresentative)
                           ? QString::fromLatin1(kRepresentativePlaceholder)
                           : recipient.email);
    }
    return entries;
}

bool isRecipientListChanged(const QStringList &entries,
                            const QList<DocumentRecipient> &stored,
                            const QString &recipientType)
{
    const QStringList kept = recipientEntries(stored, recipientType);
    // Sets drop duplicates, so the count is compared first: stored {a, b} against the entries {a,
    // a, b} is a change, though the sets are equal.
    if (kept.size() != entries.size())
        return true;
    return QSet<QString>(kept.begin(), kept.end()) != QSet<QString>(entries.begin(), entries.end());
}

QList<DocumentRecipientUpdate> toRecipients(const QStringList &to,
                                            const QStringList &cc,
                                            const QStringList &bcc)
{
    QList<DocumentRecipientUpdate> recipients;
    // The array order is the order of the result. Pointers keep the three lists from being copied.
    const std::pair<const char *, const QStringList *> kinds[]{{"TO", &to},
                                                               {"CC", &cc},
                                                               {"BCC", &bcc}};
    for (const auto &[kind, entries] : kinds)
        for (const QString &entry : *entries)
            recipients.append(recipientUpdate(QString::fromLatin1(kind), entry));
    return recipients;
}

std::optional<QString> templateRecipientProblem(const QString &text)
{
    // The placeholder has to be let through first, as the test below is one for addresses.
    if (isRecipientPlaceholder(text))
        return std::nullopt;
    return ZavoValidators::isEmailValidator(text);
}

} // namespace zavo
