// Gallery page of the dashboard tiles, animated digits and home buttons.
#include "gallery_registry.h"
#include "theme/components/dashboard/zavo_home_button.h"
#include "theme/components/dashboard/zavo_overview_tile.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace zavo;

// Stacks three captioned rows on one page: coloured tiles, outlined tiles and shortcut buttons.
// The coloured tiles are written out one by one, while the other two rows are made by looping over
// small local tables. Widgets get the page as parent when created, and each row's layout joins the
// page's layout once it is filled. The callbacks do nothing, so a click leads nowhere.
ZAVO_GALLERY_PAGE(kit3_dashboard, "kit3-dashboard")
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(
        new QLabel(QStringLiteral("ZavoOverviewTile — coloured (operator home)"), page));
    auto *colored = new QHBoxLayout;
    colored->addWidget(new ZavoOverviewTile(
        12,
        QStringLiteral("Commandes non confirmées"),
        KitIcon::clock,
        QColor(0xFFF59E0B),
        ZavoOverviewTileStyle::colored,
        [] {},
        page));
    colored->addWidget(new ZavoOverviewTile(
        7,
        QStringLiteral("Commandes partielles"),
        KitIcon::orders,
        QColor(0xFF2980B9),
        ZavoOverviewTileStyle::colored,
        [] {},
        page));
    // A seven-digit count beside counts of one and two digits, so the tile is seen with a long
    // number. It also passes `{}` as its callback, where its neighbours pass a callable that does
    // nothing.
    colored->addWidget(new ZavoOverviewTile(1234567,
                                            QStringLiteral("Commandes confirmées"),
                                            KitIcon::checkCircle,
                                            QColor(0xFF22C55E),
                                            ZavoOverviewTileStyle::colored,
                                            {},
                                            page));
    layout->addLayout(colored);
    layout->addWidget(
        new QLabel(QStringLiteral("ZavoOverviewTile — outlined (rows of four)"), page));
    auto *outlined = new QHBoxLayout;
    // The table lives only inside this function. Titles are plain char pointers, hence the
    // `fromUtf8` in the loop, which keeps the accent of "Lignes livrées" intact.
    const struct
    {
        qint64 value;
        const char *title;
        KitIcon icon;
        // QRgb is unsigned, and so are literals such as 0xFF476F95, so the braces cause no
        // narrowing. QColor built from a QRgb ignores the alpha byte and is opaque.
        QRgb colour;
    } tiles[] = {{48, "Clients actifs", KitIcon::person, 0xFF476F95},
                 {315, "Produits", KitIcon::inventory, 0xFF8B5CF6},
                 {23, "Arrivages", KitIcon::truck, 0xFFF97316},
                 {9870, "Lignes livrées", KitIcon::chartUp, 0xFF14B8A6}};
    // One tile per entry, all in a single row; a fifth entry would widen that row and make the
    // "rows of four" caption untrue.
    for (const auto &t : tiles)
        outlined->addWidget(new ZavoOverviewTile(
            t.value,
            QString::fromUtf8(t.title),
            t.icon,
            QColor(t.colour),
            ZavoOverviewTileStyle::outlined,
            [] {},
            page));
    layout->addLayout(outlined);
    layout->addWidget(new QLabel(QStringLiteral("ZavoHomeButton"), page));
    auto *buttons = new QHBoxLayout;
    const struct
    {
        const char *label;
        KitIcon icon;
        QRgb colour;
    } shortcuts[] = {{"Nouvelle commande", KitIcon::add, 0xFF476F95},
                     {"Nouveau client", KitIcon::person, 0xFF22C55E},
                     {"Nouvel arrivage", KitIcon::truck, 0xFFF97316},
                     {"Traçabilité", KitIcon::trace, 0xFF8B5CF6},
                     {"Bon de livraison", KitIcon::print, 0xFF0EA5E9},
                     {"Liste des commandes", KitIcon::list, 0xFF64748B}};
    for (const auto &s : shortcuts)
        buttons->addWidget(new ZavoHomeButton(
            QString::fromUtf8(s.label), s.icon, QColor(s.colour), [] {}, page));
    // Takes the spare width to the right of the buttons. The tile rows have no such stretch.
    buttons->addStretch();
    layout->addLayout(buttons);
    // Takes the spare height, which keeps the three rows together at the top.
    layout->addStretch();
    return page;
}
