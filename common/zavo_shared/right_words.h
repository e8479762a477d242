#pragma once

// What a profile's rights and their permissions are called, in both
// languages: the profile form lists them in these words and the server's
// refusal names the one that is missing in the same words.

#include <string_view>

namespace zavo::shared::rights {

struct Words
{
    std::string_view code, english, french;
};

inline constexpr Words kRights[] = {
    {"sale", "Sales", "Ventes"},
    {"arrival", "Arrivals", "Achats"},
    {"stock", "Stock, lots and warehouses", "Stock, lots et entrepôts"},
    {"product", "Products", "Articles"},
    {"customer", "Customers", "Clients"},
    {"supplier", "Suppliers", "Fournisseurs"},
    {"tariff", "Rates and prices", "Tarifs et prix"},
    {"statistics", "Statistics", "Statistiques"},
    {"settings", "Settings", "Paramètres"},
    {"user", "Users and profiles", "Utilisateurs et profils"},
    {"dashboard", "Home dashboards", "Tableaux de bord d'accueil"},
    {"delivery", "Deliveries", "Livraisons"},
    {"manufacturing", "Production orders and bills of materials", "Ordres de production et nomenclatures"},
};

inline constexpr Words kPermissions[] = {
    {"canCreate", "create", "créer"},
    {"canRead", "read", "lire"},
    {"canUpdate", "update", "modifier"},
    {"canDelete", "delete", "supprimer"},
    {"canExecute", "execute", "exécuter"},
};

// The words of a code, or nothing when the table does not know it.
template <std::size_t N>
constexpr const Words *find(const Words (&table)[N], std::string_view code)
{
    for (const Words &words : table)
        if (words.code == code)
            return &words;
    return nullptr;
}

} // namespace zavo::shared::rights
