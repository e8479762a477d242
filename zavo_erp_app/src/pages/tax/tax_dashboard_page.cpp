#include "pages/tax/tax_dashboard_page.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/tax/tax_dashboard_view/drm_registry_view.h"
#include "pages/tax/tax_page_parts.h"
#include "router/router.h"
#include "theme/components/zavo_shadow_container.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr int kDrmFadeMs = 150;

ZavoShadowContainer *taxTileSection(const QString &title, QWidget *parent)
{
    auto *card = new ZavoShadowContainer(parent);
    card->setTitle(title);
    auto *body = new QWidget(card);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(parent).sh(12)));
    card->setContent(body);
    return card;
}

// A section at the top of its column, free space below it.
QWidget *taxTileColumn(ZavoShadowContainer *section, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(section);
    column->addStretch(1);
    return holder;
}

} // namespace

TaxDashboardPage::TaxDashboardPage(std::function<bool()> alcoholEnabled, QWidget *parent)
    : QWidget(parent)
    , m_alcoholEnabled(std::move(alcoholEnabled))
{
    setObjectName(QStringLiteral("TaxDashboardPage"));
    const Scale scale = Scale::of(this);
    auto *row = new QHBoxLayout(this);
    const int margin = int(scale.sf(16));
    row->setContentsMargins(margin, margin, margin, margin);
    row->setSpacing(int(scale.sw(16)));

    auto *vat = taxTileSection(tx("VAT", "TVA"), this);
    auto *taxes = taxTileSection(QStringLiteral("Taxes"), this);
    auto *drm = taxTileSection(QStringLiteral("DRM"), this);
    const int edit = int(KitIcon::pencil);
    const int note = int(KitIcon::receipt);
    addTile(vat, edit, tx("VAT management", "Gestion TVA"), [this] { push("/tax/tva"); });
    addTile(taxes, edit, tx("Taxes management", "Gestion taxes"), [this] { push("/tax/tax"); });
    addTile(taxes, edit, tx("Customer profile manag.", "Gestion profils client"), [this] {
        push("/tax/customer-profile");
    });
    addTile(taxes, edit, tx("Supplier profile manag.", "Gestion profils fournisseur"), [this] {
        push("/tax/supplier-profile");
    });
    addTile(taxes, edit, tx("Product profile manag.", "Gestion profils article"), [this] {
        push("/tax/product-profile");
    });
    addTile(drm, note, registryTitle(Registry::entries), [this] { openRegistry(Registry::entries); });
    addTile(drm, note, registryTitle(Registry::exits), [this] { openRegistry(Registry::exits); });
    addTile(drm, int(KitIcon::sync), registryTitle(Registry::movements), [this] {
        openRegistry(Registry::movements);
    });
    addTile(drm, note, tx("DRM Managment", "Gestion DRM"), [this] { push("/drm/list"); });

    row->addWidget(taxTileColumn(vat, this), 1);
    row->addWidget(taxTileColumn(taxes, this), 1);
    m_drmColumn = taxTileColumn(drm, this);
    m_drmColumn->setObjectName(QStringLiteral("taxDashboardDrm"));
    // Hidden, the column keeps its place and lets no click through to its tiles.
    m_drmFade = new QGraphicsOpacityEffect(m_drmColumn);
    m_drmFade->setOpacity(0.0);
    m_drmColumn->setGraphicsEffect(m_drmFade);
    m_drmColumn->setEnabled(false);
    row->addWidget(m_drmColumn, 1);
    row->addStretch(1);
    QTimer::singleShot(0, this, &TaxDashboardPage::readModules);
}

OverviewTileWidget *TaxDashboardPage::addTile(QWidget *section,
                                              int icon,
                                              const QString &title,
                                              std::function<void()> action)
{
    auto *container = static_cast<ZavoShadowContainer *>(section);
    auto *tile = new OverviewTileWidget(KitIcon(icon), title, this);
    connect(tile, &OverviewTileWidget::activated, this, std::move(action));
    static_cast<QVBoxLayout *>(container->content()->layout())->addWidget(tile);
    m_tiles.append(tile);
    return tile;
}

void TaxDashboardPage::readModules()
{
    m_alcohol = m_alcoholEnabled && m_alcoholEnabled();
    if (!m_alcohol)
        return;
    m_drmColumn->setEnabled(true);
    m_fadeIn = new QPropertyAnimation(m_drmFade, "opacity", this);
    m_fadeIn->setDuration(kDrmFadeMs);
    m_fadeIn->setStartValue(0.0);
    m_fadeIn->setEndValue(1.0);
    m_fadeIn->start();
}

double TaxDashboardPage::drmOpacity() const
{
    return m_drmFade->opacity();
}

QString TaxDashboardPage::registryTitle(Registry registry)
{
    switch (registry) {
    case Registry::entries:
        return tx("Entries registry", "Registre des entrées");
    case Registry::exits:
        return tx("Exits registry", "Registre des sorties");
    case Registry::movements:
        break;
    }
    return tx("Movements registry", "Registre des mouvements");
}

void TaxDashboardPage::openRegistry(Registry registry)
{
    auto *view = new DrmRegistryView(registry == Registry::entries ? DrmRegistryKind::entries
                                     : registry == Registry::exits ? DrmRegistryKind::exits
                                                                   : DrmRegistryKind::movements);
    openTaxDialog(this, registryTitle(registry), view);
}

void TaxDashboardPage::push(const QString &location)
{
    if (Router *router = Router::of(this))
        router->push(location);
}

} // namespace zavo

#include "moc_tax_dashboard_page.cpp"
