/*
 * Builds the purchases home page from columns of tiles and fills its three cards with dashboard
 * figures. The constructor lays out the columns; load() fetches the figures through m_loader,
 * keeps the last good ones in m_figures and signals figuresShown. Tiles either follow a route or
 * open a batch view in a dialog through openBatch(). The order of the columns matters, because
 * load() addresses the cards by position.
 */
#include "pages/arrival/arrival_dashboard_page.h"

#include "helpers/api_helpers.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/dialog_helper.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "pages/arrival/arrival_dashboard_view/arrival_batch_views.h"
#include "router/router.h"
#include "services/app_config.h"
#include "services/dashboard/dashboard_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "widgets/charts/overview_card_widget.h"

#include <QPointer>

#include <utility>

namespace zavo {

ArrivalDashboardPage::ArrivalDashboardPage(Loader loader, QWidget *parent)
    : ModuleHomePage(QStringLiteral("ArrivalDashboardPage"), parent)
    , m_loader(std::move(loader))
{
    // The member is tested, not the parameter, which has been moved from. A caller's loader takes
    // precedence; without one the figures come from the dashboard service.
    if (!m_loader)
        m_loader = [] { return DashboardService::getDashboardArrival(); };
    // The runs and the invoice control are the purchases right's to execute.
    const bool mayRun = UserRights::holds(QString::fromLatin1(UserRights::kArrival),
                                          UserRights::Grant::execute);
    // Returns an action that creates the view only when the tile is used, so each opening gets a
    // new widget. The titles are kept as bare pointers and must therefore be string literals,
    // which outlive this constructor.
    const auto batch = [this](const char *english, const char *french, QWidget *(*content)()) {
        return [this, english, french, content] { openBatch(english, french, content); };
    };

    // The first three columns each bring a card: 0 for orders, 1 for uninvoiced notes, 2 for the
    // invoiced amount. Moving a column means changing the indexes in load().
    addColumn(
        {"Orders",
         "Commandes",
         documentTiles(
             {QStringLiteral("/arrival/list"),
              [] { return std::any(AppConfig::userPreferences().baseArrivalFilters); },
              "New arrival",
              "Nouvel achat",
              [this](OrderStatusEnum status) { ArrivalFunctionHelper::newOrder(this, status); },
              [this] { ArrivalFunctionHelper::newCreditNote(this); }})
             + QList<ModuleHomeTile>{{"Supplier invoice drop (AI)",
                                      "Dépôt de factures fournisseur (IA)",
                                      route(QStringLiteral("/arrival/invoice-import"))}},
         ModuleHomeCard{"Orders in progress", "Commandes en cours"}});
    addColumn({"Arrivals statistics",
               "Statistiques d'achats",
               {{"Arrivals history",
                 "Historique des entrées",
                 route(QStringLiteral("/arrival/stat/product/arrival_history"))},
                {"Arrivals log",
                 "Journal des achats",
                 batch("Editing arrivals log",
                       "Édition du journal des achats",
                       &createArrivalJournalView)}},
               ModuleHomeCard{"Uninvoiced order notes", "BL non facturés"}});
    addColumn(
        {"Editing",
         "Édition",
         {{"Supply note editing",
           "Édition des bons d'apports",
           batch("Supply note editing",
                 "Édition des bons d'apports",
                 &createArrivalSupplyNoteEditionView),
           mayRun},
          {"Purchase invoice control",
           "Contrôle de facture d'achats",
           route(QStringLiteral("/arrival/invoice-control")),
           mayRun},
          {"Statement editing", "Édition des relevés", {}},
          {"Édition des avoirs",
           "Édition des avoirs",
           batch("Édition des avoirs", "Édition des avoirs", &createArrivalCreditNoteEditionView),
           mayRun},
          {"Duplication pour facturation",
           "Duplication pour facturation",
           batch("Duplication pour facturation",
                 "Duplication pour facturation",
                 &createArrivalDuplicationView),
           mayRun}},
         ModuleHomeCard{"Amount invoiced", "Montant facturé", true}});
    // This column has no card, so the indexes stop at 2.
    addColumn({"Arrival stats", "Stats achats", {}, std::nullopt, true});
}

// Can be called again to refresh the figures; the guarded pointer drops a reply that arrives after
// the page is gone.
void ArrivalDashboardPage::load()
{
    QPointer<ArrivalDashboardPage> self(this);
    m_loader().then(this, [self](const ZavoResponseDTO<DashboardArrival> &envelope) {
        if (!self)
            return;
        const std::optional<DashboardArrival> figures
            = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
        // A failed read never wipes figures already shown. If the first read gave 12 orders and
        // the second fails, the card still shows 12; the unread state appears only when no read
        // has succeeded yet.
        if (!figures) {
            if (!self->m_figures)
                self->showFiguresUnread();
            return;
        }
        // Stored before the signal below, so a receiver finds m_figures and the cards already up
        // to date.
        self->m_figures = figures;
        self->cards()[0]->setValues(figures->arrivalOrderNumber, figures->arrivalOrderNumberThisMonth);
        self->cards()[1]->setValues(figures->arrivalNotInvoicedNumber,
                                    figures->arrivalNotInvoicedNumberThisMonth);
        self->cards()[2]->setValues(figures->invoicedAmount, figures->invoicedAmountThisMonth);
        emit self->figuresShown();
    });
}

// The title is translated here, at opening, and not when the tile is built.
void ArrivalDashboardPage::openBatch(const char *english, const char *french, QWidget *(*content)())
{
    // The figures stay as read: closing a dialog does not reload them.
    DialogHelper::customDialog(this, new ZavoDialogModalHeader(tx(english, french)), content());
}

} // namespace zavo

#include "moc_arrival_dashboard_page.cpp"
