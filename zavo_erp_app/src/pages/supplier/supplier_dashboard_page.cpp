/*
 * Builds the supplier home page from columns of links with summary cards, and fills the cards with
 * figures read from the dashboard service. The reading and the "New supplier" action are functions
 * that the creator may replace. load() fetches the figures and showFigures() puts them in the
 * cards, relying on the order in which the constructor added the columns.
 */
#include "pages/supplier/supplier_dashboard_page.h"

#include "helpers/api_helpers.h"
#include "helpers/supplier_function_helper.h"
#include "router/router.h"
#include "services/dashboard/dashboard_service.h"
#include "widgets/charts/overview_card_widget.h"

#include <QPointer>

#include <utility>

namespace zavo {

SupplierDashboardPage::SupplierDashboardPage(Loader loader, NewSupplier newSupplier, QWidget *parent)
    : ModuleHomePage(QStringLiteral("SupplierDashboardPage"), parent)
    , m_loader(std::move(loader))
    , m_newSupplier(std::move(newSupplier))
{
    // An empty function means the default, so both members can be called later without a check.
    if (!m_loader)
        m_loader = [] { return DashboardService::getDashboardSupplier(); };
    if (!m_newSupplier)
        // The counters stay as read: a creation does not reload them.
        m_newSupplier = [](QWidget *context) { SupplierFunctionHelper::newSupplier(context); };
    // The returned action keeps only the pointer to the location, so it must be given a string
    // literal or other text that outlives the page.
    const auto route = [this](const char *location) {
        return [this, location] { push(QString::fromLatin1(location)); };
    };

    // Entries with {} in place of an action carry no handler. The order of the columns matters,
    // since showFigures() finds their cards by index.
    addColumn({"Suppliers",
               "Fournisseurs",
               {{"Supplier list", "Liste des fournisseurs", route("/supplier/list")},
                {"Suppliers attributes", "Attributs fournisseurs", route("/supplier/attribute/list")},
                {"Internal representatives", "Représentants internes", {}},
                {"New supplier", "Nouveau fournisseur", [this] { m_newSupplier(this); }}},
               ModuleHomeCard{"Active suppliers", "Fournisseurs actifs"}});
    addColumn({"Supplier statistics",
               "Statistiques fournisseurs",
               {{"Purchases by supplier", "Achats par fournisseur", {}},
                {"Supplier record", "Palmarès fournisseurs", route("/supplier/stat/palmares")},
                {"Supplier loyalty status",
                 "État de fidélité fourn.",
                 route("/supplier/stat/fidelity_state")},
                {"Supplier comp. N/N-1",
                 "Comparatif fourn. N/N-1",
                 route("/supplier/stat/comparative_n_n1")}},
               ModuleHomeCard{"Supplier in purchasing",
                              "Fournisseurs en achat",
                              false,
                              "over 7 days (rolling)",
                              "sur 7 jours (glissant)"}});
    addColumn({"CRM",
               "CRM",
               {{"Track tasks", "Suivi tâches", {}},
                {"CRM attributes", "Attributs CRM", {}},
                {"CRM configuration", "Paramétrage CRM", {}}},
               ModuleHomeCard{"Supplier in purchasing",
                              "Fournisseurs en achat",
                              false,
                              "over 1 month (rolling)",
                              "sur 1 mois (glissant)"}});
    // This column has no card (std::nullopt), so only the three before it receive figures.
    addColumn({"Supplier stats", "Stats fournisseurs", {}, std::nullopt, true});
}

void SupplierDashboardPage::load()
{
    QPointer<SupplierDashboardPage> self(this);
    m_loader().then(this, [self](const ZavoResponseDTO<DashboardSupplier> &envelope) {
        if (!self)
            return;
        ApiHelpers::readResponse(envelope, self.data(), false, true)
            .then(self.data(), [self](const std::optional<DashboardSupplier> &figures) {
                if (!self)
                    return;
                if (!figures) {
                    // A failed read shows the unread state only if no figures were ever shown;
                    // otherwise the cards keep the earlier ones.
                    if (!self->m_figures)
                        self->showFiguresUnread();
                    return;
                }
                self->showFigures(*figures);
            });
    });
}

// The indexes follow the addColumn() calls, so moving a column with a card means changing them
// too. Cards 1 and 2 share the same main number and differ in the second value, for the week and
// for the month. The signal comes last, when all cards are set.
void SupplierDashboardPage::showFigures(const DashboardSupplier &figures)
{
    m_figures = figures;
    cards()[0]->setValues(figures.supplierActifNumber, figures.supplierActifNumberThisMonth);
    cards()[1]->setValues(figures.supplierOrderingNumber, figures.supplierOrderingNumberInWeek);
    cards()[2]->setValues(figures.supplierOrderingNumber, figures.supplierOrderingNumberInMonth);
    emit figuresShown();
}

// Does nothing when the page does not stand under a router.
void SupplierDashboardPage::push(const QString &location)
{
    if (Router *router = Router::of(this))
        router->push(location);
}

} // namespace zavo
