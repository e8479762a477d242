/*
 * Holds the French and English wordings of coded values and finds one by code and language. Each
 * coded lookup hands its own constant table and the object's language flag to pick(), which scans
 * for the code and decodes the wording of that language. The flag is set when forLocale() or
 * current() makes the object and no method changes it, so an object kept across a language change
 * goes on answering in the old language.
 */
#include "l10n/app_localizations.h"

#include <stdexcept>
#include <string_view>

namespace zavo {

namespace {

// One table row. Its members point at string literals, which last as long as the program, so the
// tables can be constexpr and copy no text. Both wordings must be UTF-8, because pick() decodes
// them as such.
struct CodeText
{
    std::string_view code;
    const char *english;
    const char *french;
};

// Scans from the top and returns the first row whose code equals `code` byte for byte, case
// included: "q" does not find "Q". N is deduced from the array, so a new row needs no count
// changed elsewhere. For "2" in kMonths with french true, row "1" is passed over, row "2" matches
// and "Février" comes back.
template<size_t N>
QString pick(const CodeText (&table)[N], const QString &code, bool french)
{
    // Converted once and kept in a variable, because the views compared in the loop point into
    // these bytes.
    const QByteArray key = code.toUtf8();
    for (const CodeText &row : table)
        if (row.code == std::string_view(key.constData(), size_t(key.size())))
            return QString::fromUtf8(french ? row.french : row.english);
    return QStringLiteral("N/A");
}

// Found by code, not by position, so the row order is free. Sunday is "0"; "7" matches no row and
// gives "N/A".
constexpr CodeText kDays[] = {
    {"1", "Monday", "Lundi"},
    {"2", "Tuesday", "Mardi"},
    {"3", "Wednesday", "Mercredi"},
    {"4", "Thursday", "Jeudi"},
    {"5", "Friday", "Vendredi"},
    {"6", "Saturday", "Samedi"},
    {"0", "Sunday", "Dimanche"},
};

// The codes have no leading zero: "3" gives March, while "03" gives "N/A".
constexpr CodeText kMonths[] = {
    {"1", "January", "Janvier"},
    {"2", "February", "Février"},
    {"3", "March", "Mars"},
    {"4", "April", "Avril"},
    {"5", "May", "Mai"},
    {"6", "June", "Juin"},
    {"7", "July", "Juillet"},
    {"8", "August", "Août"},
    {"9", "September", "Septembre"},
    {"10", "October", "Octobre"},
    {"11", "November", "Novembre"},
    {"12", "December", "Décembre"},
};

// Both wordings must be filled even where they agree, as for "L": pick() reads one column and does
// not fall back to the other.
constexpr CodeText kOrderStatus[] = {
    {"Q", "Quote", "Devis"},
    {"O", "Ordered", "Commandée"},
    {"P", "In progress", "En cours"},
    {"C", "Confirmed", "Confirmée"},
    {"V", "Validated", "Validée"},
    {"L", "Legacy", "Legacy"},
    {"I", "Invoiced", "Facturée"},
};

// Whole codes are compared, so "SALE_INVOICE" does not catch "SALE_INVOICE_STATEMENT" although it
// begins the same way.
constexpr CodeText kTemplateSettingsType[] = {
    {"SALE_PORTION_LABEL", "Portion label", "Etiquette de portion"},
    {"ARRIVAL_DELIVERY_NOTE", "Arrival delivery note", "Bon d'approvisionnement"},
    {"ARRIVAL_ORDER", "Arrival order", "Commande fournisseur"},
    {"ARRIVAL_QUOTE", "Arrival quote", "Devis fournisseur"},
    {"ARRIVAL_INVOICE", "Arrival invoice", "Facture fournisseur"},
    {"ARRIVAL_INVOICE_STATEMENT", "Arrival invoice statement", "Relevé facture fournisseur"},
    {"SALE_DELIVERY_NOTE", "Sale delivery note", "Bon de livraison"},
    {"SALE_ORDER", "Sale order", "Bon de commande"},
    {"SALE_QUOTE", "Sale quote", "Devis"},
    {"SALE_INVOICE", "Sale invoice", "Facture"},
    {"SALE_INVOICE_STATEMENT", "Sale invoice statement", "Relevé facture client"},
    {"SALE_PROFORMA", "Sale proforma", "Proforma"},
    {"SALE_DSA", "Sale DSA", "DSA de vente"},
    {"PICKING_NOTE", "Picking note", "Bon de préparation"},
    {"ARRIVAL_LABEL", "Arrival label", "Etiquette d'arrivage"},
    {"STOCK_LABEL", "Stock label", "Etiquette de stock"},
    {"PREPARATION_LABEL", "Preparation label", "Etiquette de préparation"},
    {"SALE_TRACEABILITY_LABEL", "Traceability label (sales)", "Etiquette de traçabilité (vente)"},
    {"INVENTORY_DETAIL", "Inventory Detail", "Detail inventaire"},
    {"CUSTOMER_TARIFF", "Customer tariff", "Tariff client"},
};

// Codes in camel case, matched exactly: "saleHeader" is found, "SALEHEADER" is not.
constexpr CodeText kColumnSettingColumnType[] = {
    {"product", "Products", "Articles"},
    {"customer", "Customers", "Clients"},
    {"supplier", "Suppliers", "Fournisseurs"},
    {"lot", "Lots", "Lots"},
    {"arrivalHeader", "Arrival Headers", "En-têtes Arrivage"},
    {"arrivalDetail", "Arrival Details", "Détails Arrivage"},
    {"saleHeader", "Sale Headers", "En-têtes Vente"},
    {"saleDetail", "Sale Details", "Détails Vente"},
};

constexpr CodeText kMarketplaceIdentifiers[] = {
    {"FISH", "Fish", "Marée"},
    {"ALCOHOL", "Alcohol", "Alcool"},
    {"CUSTOMS", "Customs", "Douane"},
    {"SUPPLY_INPUT", "Supply Input", "Saisie Approvisionnment"},
    {"MEAT", "Meat", "Produits Carnés"},
    {"B2B", "B2B order site", "Site de commande B2B"},
    {"QUADRA", "Quadra Accounting", "Compta Quadra"},
};

constexpr CodeText kProductSpecificAttributes[] = {
    {"FISHING_ZONE", "Fishing zone", "Zone de pêche"},
    {"SUBFISHING_ZONE", "Sub fishing zone", "Sous zone de pêche"},
    {"FISHING_MODE", "Fishing mode", "Mode de pêche"},
    {"STORAGE_TEMP", "Storage temperature", "Température de conservation"},
    {"IS_ALIVE", "Alive", "Vivant"},
    {"DEGREE", "Degree", "Degrés"},
    {"VOLUME_PER_UNIT", "Volume per unit (cl)", "Volume par pièce (cl)"},
    {"COLOR", "Color", "Couleur"},
    {"REGION", "Region", "Région"},
    {"IGP_AOP", "IGP AOP", "IGP AOP"},
    {"BIO", "Bio", "Bio"},
    {"VINTAGE", "Vintage", "Millesime"},
    {"ORIGIN", "Origin", "Origine"},
    {"BORN", "Born", "Né"},
    {"RAISED", "Raised", "Élevé"},
    {"SLAUGHTERED", "Slaughtered", "Abattu"},
    {"SLAUGHTERHOUSE", "Slaughterhouse", "Abattoir"},
    {"CUT_WORKSHOP", "Cut workshop", "Atelier de découpe"},
};

} // namespace

// Looks at the language alone, so fr_CA passes as well as fr_FR.
bool AppLocalizations::isSupported(const QLocale &locale)
{
    return locale.language() == QLocale::French || locale.language() == QLocale::English;
}

AppLocalizations AppLocalizations::forLocale(const QLocale &locale)
{
    // QLocale already maps deprecated language codes to their current ones.
    if (!isSupported(locale))
        throw std::invalid_argument("AppLocalizations has no catalogue for the locale \""
                                    + locale.name().toStdString() + "\"");
    // Past the check the language is French or English, so one flag is enough to tell them apart.
    return AppLocalizations(locale.language() == QLocale::French);
}

// Does not throw as forLocale() does: a default locale in German, for example, gives the English
// catalogue.
AppLocalizations AppLocalizations::current()
{
    return AppLocalizations(QLocale().language() == QLocale::French);
}

QString AppLocalizations::text(const char *english, const char *french) const
{
    return QString::fromUtf8(m_french ? french : english);
}

QString AppLocalizations::day(const QString &code) const
{
    return pick(kDays, code, m_french);
}
QString AppLocalizations::month(const QString &code) const
{
    return pick(kMonths, code, m_french);
}
QString AppLocalizations::orderStatus(const QString &code) const
{
    return pick(kOrderStatus, code, m_french);
}
QString AppLocalizations::templateSettingsType(const QString &code) const
{
    return pick(kTemplateSettingsType, code, m_french);
}
QString AppLocalizations::columnSettingColumnType(const QString &code) const
{
    return pick(kColumnSettingColumnType, code, m_french);
}
QString AppLocalizations::marketplaceIdentifiersLabel(const QString &code) const
{
    return pick(kMarketplaceIdentifiers, code, m_french);
}
QString AppLocalizations::productSpecificAttributeTitle(const QString &code) const
{
    return pick(kProductSpecificAttributes, code, m_french);
}

} // namespace zavo
