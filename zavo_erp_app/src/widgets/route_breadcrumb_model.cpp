/*
 * Maps router locations to the title and trail names of the breadcrumb. The rows are static pairs
 * of English and French literals; routerParam() resolves them through tx() into a new list, and
 * breadcrumbFor() searches that list for an exact match or returns the fallback. The resulting
 * models hold finished strings, so one kept across a change of language keeps its old texts until
 * it is looked up again.
 */
#include "widgets/route_breadcrumb_model.h"

#include "l10n/tx.h"

namespace zavo {

// The same three texts in both languages, as they do not go through tx(). The breadcrumb widget
// also starts with this model, before its first setModel().
RouteBreadcrumbModel RouteBreadcrumbModel::fallback()
{
    return {QStringLiteral("N/A"), QStringLiteral("N/A"), QStringLiteral("N/A")};
}

// Leaves the title out, so two models that differ only in their title give the same text although
// operator== tells them apart.
QString toString(const RouteBreadcrumbModel &model)
{
    return QStringLiteral("RouteBreadcrumbModel(parentName: ") + model.parentName + QStringLiteral(", childName: ")
           + model.childName + QLatin1Char(')');
}

// The static rows are shared by all calls; only the list and its strings are made anew. A caller
// that needs several rows does better to keep one result than to call again for each.
QList<std::pair<QString, RouteBreadcrumbModel>> routerParam()
{
    // One table line: the location, then title, parent and child, each as English followed by
    // French. The rows are filled by position and all the fields have the same type, so swapped
    // columns would still compile and show the wrong text.
    struct Row
    {
        // The key that breadcrumbFor() compares in full. It is read as Latin-1, unlike the texts,
        // which go through tx(), so keep it to plain ASCII like the present rows.
        const char *location;
        // Must not be null: it is also what stands in for a missing French text. The same holds
        // for the other two English fields.
        const char *titleEn;
        // Null where one text serves both languages, as with "Dashboard" for "/dashboard/home".
        const char *titleFr;
        // Often a French word with no second text, so that it shows in both languages: the
        // "/customer/list" row has the title "Customers" or "Clients", but its parent is "Clients"
        // either way.
        const char *parentEn;
        // Only the "/delivery/" rows give one, with "Delivery" against "Livraisons"; the same goes
        // for childFr.
        const char *parentFr;
        // The last part of the trail, which the widget draws in the primary colour's shade.
        const char *childEn;
        const char *childFr;
    };
    // A null French text is the English one (the same in both languages).
    static const Row rows[] = {
        {"/dashboard/home", "Dashboard", nullptr, "Dashboard", nullptr, "Accueil", nullptr},
        {"/customer/dashboard", "Customers", "Clients", "Clients", nullptr, "Dashboard", nullptr},
        {"/customer/list", "Customers", "Clients", "Clients", nullptr, "Liste", nullptr},
        {"/customer/detail", "Customer", "Client", "Clients", nullptr, "Détail", nullptr},
        {"/customer/stat/sells_by_family", "Customer statistics", "Statistiques clients", "Clients", nullptr, "Statistiques", nullptr},
        {"/customer/stat/palmares", "Customer statistics", "Statistiques clients", "Clients", nullptr, "Statistiques", nullptr},
        {"/customer/stat/fidelity_state", "Customer statistics", "Statistiques clients", "Clients", nullptr, "Statistiques", nullptr},
        {"/customer/stat/comparative_n_n1", "Customer statistics", "Statistiques clients", "Clients", nullptr, "Statistiques", nullptr},
        {"/delivery/dashboard", "Delivery Rounds", "Tournées", "Delivery", "Livraisons", "Delivery Rounds", "Tournées"},
        {"/delivery/today", "Today's rounds", "Tournée du jour", "Delivery", "Livraisons", "Today's rounds", "Tournée du jour"},
        {"/delivery/rounds/list", "Round management", "Gestion des tournées", "Delivery", "Livraisons", "Round management", "Gestion des tournées"},
        {"/delivery/rounds/detail", "New round", "Nouvelle tournée", "Delivery", "Livraisons", "New round", "Nouvelle tournée"},
        {"/delivery/vehicles/list", "Vehicle management", "Gestion des véhicules", "Delivery", "Livraisons", "Vehicle management", "Gestion des véhicules"},
        {"/delivery/vehicles/detail", "Vehicle management", "Gestion des véhicules", "Delivery", "Livraisons", "Vehicle management", "Gestion des véhicules"},
        {"/supplier/dashboard", "Suppliers", "Fournisseurs", "Fournisseurs", nullptr, "Dashboard", nullptr},
        {"/supplier/list", "Suppliers", "Fournisseurs", "Fournisseurs", nullptr, "Liste", nullptr},
        {"/supplier/detail", "Supplier", "Fournisseur", "Fournisseurs", nullptr, "Détail", nullptr},
        {"/supplier/stat/palmares", "Supplier statistics", "Statistiques fournisseurs", "Fournisseurs", nullptr, "Statistiques", nullptr},
        {"/supplier/stat/fidelity_state", "Supplier statistics", "Statistiques fournisseurs", "Fournisseurs", nullptr, "Statistiques", nullptr},
        {"/supplier/stat/comparative_n_n1", "Supplier statistics", "Statistiques fournisseurs", "Fournisseurs", nullptr, "Statistiques", nullptr},
        {"/product/dashboard", "Products", "Articles", "Articles", nullptr, "Dashboard", nullptr},
        {"/product/list", "Products", "Articles", "Articles", nullptr, "Liste", nullptr},
        {"/lot/list", "Products", "Articles", "Lots", nullptr, "Liste", nullptr},
        {"/lot/detail", "Lots", nullptr, "Lots", nullptr, "Détail", nullptr},
        {"/lot/balance", "Traceability", "Traçabilité", "Lots", nullptr, "Solde", nullptr},
        {"/lot/traceability", "Traceability", "Traçabilité", "Lots", nullptr, "Tracabilité", nullptr},
        {"/product/detail", "Product", "Article", "Articles", nullptr, "Détail", nullptr},
        {"/product/attribute/list", "Products", "Articles", "Articles", nullptr, "Attributs", nullptr},
        {"/product/attribute/detail", "Products", "Articles", "Articles", nullptr, "Attributs", nullptr},
        {"/arrival/dashboard", "Arrivals", "Achats", "Achats", nullptr, "Dashboard", nullptr},
        {"/arrival/list", "Arrivals in progress", "Achats en cours", "Achats", nullptr, "Liste", nullptr},
        {"/arrival/detail", "Arrival", "Achat", "Achats", nullptr, "Détail", nullptr},
        {"/arrival/invoice-control", "Purchase invoice control", "Contrôle de facture d'achats", "Achats", nullptr, "Contrôle facture", nullptr},
        {"/sale/dashboard", "Sales", "Ventes", "Ventes", nullptr, "Dashboard", nullptr},
        {"/sale/list", "Sales in progress", "Ventes en cours", "Ventes", nullptr, "Liste", nullptr},
        {"/sale/detail", "Sale", "Vente", "Ventes", nullptr, "Détail", nullptr},
        {"/sale/remainder-generation", "Gestion des reliquats", nullptr, "Ventes", nullptr, "Reliquats", nullptr},
        {"/tax/dashboard", "Taxes", nullptr, "Taxes", nullptr, "Dashboard", nullptr},
        {"/tax/tax", "Taxes management", "Gestion taxes", "Taxes", nullptr, "Gestion Taxes", nullptr},
        {"/tax/detail", "Taxes management", "Gestion taxes", "Taxes", nullptr, "Détail", nullptr},
        {"/tax/profile", "Tax profile", "Profil de taxe", "Taxes", nullptr, "Profile de taxe", nullptr},
        {"/tax/customer-profile", "Customer tax profile", "Profil de taxe client", "Taxes", nullptr, "Profile de taxe client", nullptr},
        {"/tax/product-profile", "Product tax profile", "Profil de taxe article", "Taxes", nullptr, "Profile de taxe article", nullptr},
        {"/tax/tva", "VAT taxes", "Taxes TVA", "Taxes", nullptr, "TVA", nullptr},
        {"/tariff/dashboard", "Rates", "Tarifs", "Tarifs", nullptr, "Dashboard", nullptr},
        {"/tariff/list", "Rates", "Tarifs", "Tarifs", nullptr, "Liste", nullptr},
        {"/tariff/detail", "Rates", "Tarifs", "Tarifs", nullptr, "Détail", nullptr},
        {"/tariff/base/list", "Rates", "Tarifs", "Tarifs", nullptr, "Bases", nullptr},
        {"/tariff/conditional/list", "Rates", "Tarifs", "Tarifs", nullptr, "Conditionnels", nullptr},
        {"/cost/dashboard", "Costs", "Coûts", "Coûts", nullptr, "Dashboard", nullptr},
        {"/cost/list", "Costs", "Coûts", "Coûts", nullptr, "List", nullptr},
        {"/settings/dashboard", "Settings", "Paramètres", "Paramètres", nullptr, "", nullptr},
        {"/manufacturing/list", "Productions", nullptr, "Productions", nullptr, "Liste", nullptr},
        {"/manufacturing/detail", "Productions", nullptr, "Productions", nullptr, "Detail", nullptr},
        {"/accounting/dashboard", "Accounting", "Comptabilité", "Comptabilité", nullptr, "Dashboard", nullptr},
        {"/accounting/breakdown/list", "Accounting", "Comptabilité", "Comptabilité", nullptr, "Ventilation", nullptr},
        {"/marketplace/dashboard", "Marketplace", nullptr, "Marketplace", nullptr, "Dashboard", nullptr},
        {"/drm/list", "DRM", nullptr, "DRM", nullptr, "List", nullptr},
        {"/drm/detail", "DRM", nullptr, "DRM", nullptr, "Detail", nullptr},
        {"/intrastat/list", "INTRASTAT", nullptr, "INTRASTAT", nullptr, "List", nullptr},
        {"/intrastat/detail", "INTRASTAT", nullptr, "INTRASTAT", nullptr, "Detail", nullptr},
        {"/stock/movement/list", "Mouvement", nullptr, "Mouvement", nullptr, "List", nullptr},
        {"/stock/movement/detail", "Mouvement", nullptr, "Mouvement", nullptr, "Detail", nullptr},
        {"/stat/dashboard", "Statistics", "Statistiques", "Statistiques", nullptr, "Tableaux de bord", nullptr},
        {"/stat/view", "Statistics", "Statistiques", "Statistiques", nullptr, "Tableau de bord", nullptr},
        {"/arrival/stat/product/arrival_history", "Arrivals", "Achats", "Achats", nullptr, "Statistiques", nullptr},
        {"/sale/stat/product/sale_history", "Sales", "Ventes", "Ventes", nullptr, "Statistiques", nullptr},
        {"/sale/stat/product/palmares", "Sales", "Ventes", "Ventes", nullptr, "Statistiques", nullptr},
        {"/sale/stat/product/sells_by_categories", "Sales", "Ventes", "Ventes", nullptr, "Statistiques", nullptr},
        {"/pages/404", "404", nullptr, "Pages", nullptr, "404", nullptr},
    };
    // Tests the pointer, so tx() is never handed a null French text: a row with "Taxes" and null
    // calls tx("Taxes", "Taxes").
    auto text = [](const char *english, const char *french) { return tx(english, french ? french : english); };
    // A list and not a map, so the rows keep their written order. Nothing here rejects a location
    // entered twice; a lookup would then find the first row only.
    QList<std::pair<QString, RouteBreadcrumbModel>> table;
    table.reserve(std::size(rows));
    // Builds the model by position, in the order title, parentName, childName of
    // RouteBreadcrumbModel. For "/customer/detail" in French that gives "Client", "Clients",
    // "Détail".
    for (const Row &row : rows)
        table.append({QString::fromLatin1(row.location),
                      {text(row.titleEn, row.titleFr), text(row.parentEn, row.parentFr),
                       text(row.childEn, row.childFr)}});
    return table;
}

// Builds the whole table and walks it from the top, so the cost of a lookup grows with the number
// of rows. In English "/customer/list" gives the title "Customers" with "Clients" and "Liste" as
// its trail.
RouteBreadcrumbModel breadcrumbFor(const QString &location)
{
    for (auto &[key, model] : routerParam())
        if (key == location)
            return model;
    return RouteBreadcrumbModel::fallback();
}

} // namespace zavo
