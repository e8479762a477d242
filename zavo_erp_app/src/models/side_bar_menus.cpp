#include "models/side_bar_menus.h"

#include "l10n/tx.h"
#include "models/route_rights.h"

namespace zavo {

namespace {

SidebarItemModel entry(QString label, SideBarIcon icon, QString path)
{
    return SidebarItemModel{std::move(label), icon, SidebarItemType::tile, std::move(path)};
}

std::function<SideBarMenuAccess()> &accessSource()
{
    static std::function<SideBarMenuAccess()> source;
    return source;
}

SideBarMenuAccess sessionAccess()
{
    return accessSource() ? accessSource()() : SideBarMenuAccess{};
}

} // namespace

QList<GroupedMenuModel> sheetTabMenu(const QString &title, const QStringList &labels)
{
    GroupedMenuModel group{title, {}};
    for (qsizetype i = 0; i < labels.size(); ++i)
        group.items << entry(labels[i], SideBarIcon::letters, QString::number(i));
    return {group};
}

void setSideBarMenuAccess(std::function<SideBarMenuAccess()> source)
{
    accessSource() = std::move(source);
}

QList<SidebarItemModel> getTopHome(QWidget *)
{
    return {entry(tx("Home", "Accueil"), SideBarIcon::house, QStringLiteral("/dashboard/home"))};
}

QList<GroupedMenuModel> getGroupedMenus(QWidget *)
{
    // Each section for a profile that reads its pages (the route rights
    // table); the server refuses them to the others.
    const struct
    {
        QString label;
        SideBarIcon icon;
        const char *path;
    } sections[] = {
        {tx("Customers", "Clients"), SideBarIcon::personOutline, "/customer/dashboard"},
        {tx("Suppliers", "Fournisseurs"), SideBarIcon::personOutline, "/supplier/dashboard"},
        {tx("Products", "Articles"), SideBarIcon::category, "/product/dashboard"},
        {tx("Arrivals", "Achats"), SideBarIcon::cartPlus, "/arrival/dashboard"},
        {tx("Sales", "Ventes"), SideBarIcon::cartCheckout, "/sale/dashboard"},
        {tx("Rates", "Tarifs"), SideBarIcon::pointOfSale, "/tariff/dashboard"},
        {tx("Taxes", "Taxes"), SideBarIcon::pointOfSale, "/tax/dashboard"},
        {tx("Costs", "Coûts"), SideBarIcon::pointOfSale, "/cost/dashboard"},
        {tx("Delivery", "Livraisons"), SideBarIcon::truck, "/delivery/dashboard"},
        {QStringLiteral("Statistiques"), SideBarIcon::barChart, "/stat/dashboard"},
        {tx("Accounting", "Comptabilité"), SideBarIcon::pointOfSale, "/accounting/dashboard"},
        {QStringLiteral("Import / Export"), SideBarIcon::upDownArrows, "/import/dashboard"},
    };
    const SideBarMenuAccess access = sessionAccess();
    const auto reads = [&access](const char *path) {
        const RouteRights *rights = routeRightsOf(QString::fromLatin1(path));
        const auto readsRight = [&access](const char *right) {
            return right && access.reads && access.reads(QString::fromLatin1(right));
        };
        return rights && (readsRight(rights->readRight) || readsRight(rights->alsoReadRight));
    };
    GroupedMenuModel group{QStringLiteral("Services"), {}};
    for (const auto &section : sections)
        if (access.administrator || reads(section.path))
            group.items << entry(section.label, section.icon, QString::fromLatin1(section.path));
    if (access.administrator) {
        group.items << entry(tx("Settings", "Paramètres"),
                             SideBarIcon::gear,
                             QStringLiteral("/settings/dashboard"));
        group.items << entry(QStringLiteral("Marketplace"),
                             SideBarIcon::category,
                             QStringLiteral("/marketplace/dashboard"));
    }
    return {group};
}

QList<GroupedMenuModel> getEmptyMenus(QWidget *)
{
    return {};
}

QList<GroupedMenuModel> getSaleDetailGroupedMenus(QWidget *)
{
    return sheetTabMenu(QStringLiteral("Services"),
                        {tx("General", "Général") + QStringLiteral(" (F5)"),
                         tx("Products", "Articles") + QStringLiteral(" (F6)"),
                         tx("Summary", "Synthèse") + QStringLiteral(" (F7)"),
                         QStringLiteral("Documents")});
}

QList<GroupedMenuModel> getArrivalDetailGroupedMenus(QWidget *context)
{
    return getSaleDetailGroupedMenus(context);
}

QStringList customerSheetTabLabels(bool b2bOrderSite)
{
    QStringList labels{tx("General", "Général"),
                       tx("Round", "Tournée"),
                       QStringLiteral("Contact"),
                       tx("Accounting", "Comptabilité"),
                       tx("Specific attr.", "Attr. spécifiques"),
                       QStringLiteral("Documents"),
                       tx("Miscellaneous", "Divers")};
    if (b2bOrderSite)
        labels << tx("B2B order site", "Site de commande B2B");
    return labels;
}

QStringList supplierSheetTabLabels()
{
    return {tx("General", "Général"),
            QStringLiteral("Contact"),
            tx("Accounting", "Comptabilité"),
            tx("Specific attr.", "Attr. spécifiques"),
            tx("Personalized attributes", "Attributs personnalisés"),
            QStringLiteral("Documents"),
            tx("Miscellaneous", "Divers")};
}

QStringList productSheetTabLabels()
{
    return {tx("General", "Général"),
            tx("Traceability", "Traçabilité"),
            QStringLiteral("Lots"),
            tx("Deposit", "Consigne"),
            tx("Suppliers", "Fournisseurs"),
            tx("Barcodes", "Codes-barres"),
            tx("Specific attr.", "Attr. spécifiques"),
            tx("Personalized attr.", "Attr. personnalisés"),
            QStringLiteral("Photos"),
            QStringLiteral("Documents")};
}

QList<GroupedMenuModel> getProfileGroupedMenus(QWidget *)
{
    GroupedMenuModel group{QString(), {}};
    group.items = {entry(QStringLiteral("Général"), SideBarIcon::personOutline, QStringLiteral("0")),
                   entry(QStringLiteral("Préferences"), SideBarIcon::gear, QStringLiteral("1")),
                   entry(QStringLiteral("Paramètres"), SideBarIcon::gear, QStringLiteral("2"))};
    return {group};
}

} // namespace zavo
