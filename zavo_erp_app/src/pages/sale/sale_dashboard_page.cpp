/*
 * Builds the sales home as four columns of tiles and fills its three counter cards from one
 * dashboard request. A tile routes to another page, starts a new document or passes one of the
 * batch constants to openBatch, which frames that batch's screen in a dialog. Both load and the
 * closing of some of these dialogs lead to reloadDashboard, which keeps the last good figures in
 * m_figures and has showFigures copy them to the cards. The user's rights are read once, in the
 * constructor, so a later change of rights does not reach a page already built.
 */
#include "pages/sale/sale_dashboard_page.h"

#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/sale_function_helper.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "router/router.h"
#include "services/app_config.h"
#include "services/dashboard/dashboard_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "widgets/charts/overview_card_widget.h"

#include <QPointer>

#include <utility>

namespace zavo {

namespace sale_home {

using Batch = SaleDashboardPage::BatchDialog;

// These constants must outlive the page: the tile callbacks hold references to them, and openBatch
// recognises some of them by address. The last field says whether closing the dialog reads the
// counters again; it is set for delivery notes, invoices, statements, bulk printing and credit
// notes.
const Batch kImport{"Import orders in progress", "Importer des commandes en cours", &createSaleImportView, false};
const Batch kJournal{"Editing sales log", "Édition du journal des ventes", &createSaleJournalView, false};
const Batch kPins{"Edit preparation pins", "Édition des pins de préparation", &createSalePreparationPinsView, false};
const Batch kDeliveryNotes{"Delivery note editing", "Édition des bons de livraison", &createSaleDeliveryNoteEditionView, true};
const Batch kInvoices{"Edition des factures", "Edition des factures", &createSaleInvoiceEditionView, true};
const Batch kStatements{"Statement editing", "Édition des relevés", &createSaleInvoiceStatementEditionView, true};
const Batch kBulk{"Bulk document printing", "Éditions documents en masse", &createSaleMassDocumentEditionView, true};
const Batch kCreditNotes{"Édition des avoirs", "Édition des avoirs", &createSaleCreditNoteEditionView, true};
const Batch kDuplication{"Duplication pour facturation", "Duplication pour facturation", &createSaleDuplicationView, false};
const Batch kMassPreparation{"Édition préparation de masse", "Édition préparation de masse", &createSaleMassPreparationView, false};
const Batch kPickingNotes{"Édition des bons de préparation", "Édition des bons de préparation", &createSalePickingNoteView, false};

} // namespace sale_home

SaleDashboardPage::SaleDashboardPage(Loader loader, QWidget *parent)
    : ModuleHomePage(QStringLiteral("SaleDashboardPage"), parent)
    , m_loader(std::move(loader))
{
    using namespace sale_home;
    // Calling an empty std::function throws, so the default is set here and reloadDashboard can
    // call m_loader without a check.
    if (!m_loader)
        m_loader = [] { return DashboardService::getDashboardSale(); };
    // The runs are the sales right's to execute; importing creates orders.
    const bool mayRun = UserRights::holds(QString::fromLatin1(UserRights::kSale),
                                          UserRights::Grant::execute);
    // The import tile depends on this right alone: a user with execute but without create may
    // start the editing runs but not an import.
    const bool mayImport = UserRights::holds(QString::fromLatin1(UserRights::kSale),
                                             UserRights::Grant::create);
    // The callback refers to the constant itself, because a copy would have another address and
    // miss the special cases in openBatch. Pass only objects that outlive the page, never a
    // temporary.
    const auto batch = [this](const Batch &dialog) {
        return [this, &dialog] { openBatch(dialog); };
    };

    // The order of the addColumn calls matters, since showFigures finds the cards by position. The
    // preference filters are read when their callback runs, not when the page is built.
    addColumn({"Orders",
               "Commandes",
               documentTiles(
                   {QStringLiteral("/sale/list"),
                    [] { return std::any(AppConfig::userPreferences().baseSaleFilters); },
                    "New sale",
                    "Nouvelle vente",
                    [this](OrderStatusEnum status) { SaleFunctionHelper::newOrder(this, status); },
                    [this] { SaleFunctionHelper::newCreditNote(this); }})
                   + QList<ModuleHomeTile>{{"Dashboard",
                                            "Tableau de bord",
                                            route(QStringLiteral("/sale/panel"))},
                                           {"Import orders",
                                            "Importer des commandes",
                                            batch(kImport),
                                            mayImport}},
               ModuleHomeCard{"Orders in progress", "Commandes en cours"}});
    addColumn({"Sales statistics",
               "Statistiques de ventes",
               {{"Sales history",
                 "Historique des sorties",
                 route(QStringLiteral("/sale/stat/product/sale_history"))},
                {"Product record",
                 "Palmarès articles",
                 route(QStringLiteral("/sale/stat/product/palmares"))},
                {"Sales by product category",
                 "Ventes par catégorie article",
                 route(QStringLiteral("/sale/stat/product/sells_by_categories"))},
                {"Sales log", "Journal des ventes", batch(kJournal)}},
               ModuleHomeCard{"Uninvoiced order notes", "BL non facturés"}});
    addColumn(
        {"Editing",
         "Édition",
         {{"Edit preparation pins", "Édition pins préparation", batch(kPins), mayRun},
          {"Delivery note editing", "Édition des bons de livraison", batch(kDeliveryNotes), mayRun},
          {"Invoice editing", "Édition des factures", batch(kInvoices), mayRun},
          {"Statement editing", "Édition des relevés", batch(kStatements), mayRun},
          {"Remainder edition",
           "Édition des reliquats",
           route(QStringLiteral("/sale/remainder-generation")),
           mayRun},
          {"Bulk document printing", "Éditions documents en masse", batch(kBulk), mayRun}},
         ModuleHomeCard{"Amount invoiced", "Montant facturé", true}});
    // This column has no card, so four columns give three cards. A card added to an earlier column
    // would shift the positions that showFigures uses.
    addColumn({"Editing",
               "Édition",
               {{"Édition des avoirs", "Édition des avoirs", batch(kCreditNotes), mayRun},
                {"Duplication pour facturation", "Duplication pour facturation", batch(kDuplication), mayRun},
                {"Édition Préparation de Masse", "Édition Préparation de Masse", batch(kMassPreparation), mayRun},
                {"Édition des bons de préparation", "Édition des bons de préparation", batch(kPickingNotes), mayRun}},
               std::nullopt});
}

void SaleDashboardPage::load()
{
    reloadDashboard();
}

void SaleDashboardPage::reloadDashboard()
{
    // Counted before the request goes out, so loadCount includes loads that fail or are still
    // waiting for a reply.
    ++m_loads;
    QPointer<SaleDashboardPage> self(this);
    // Passing the page as context runs the continuation in the page's thread, where widgets may be
    // touched.
    m_loader().then(this, [self](const ZavoResponseDTO<DashboardSale> &envelope) {
        if (!self)
            return;
        // A failed load keeps the counters shown.
        const std::optional<DashboardSale> figures
            = ApiHelpers::readResponse(envelope, self.data(), true, false).result();
        if (!figures) {
            // The unread state is only for a page that has never had figures. If the first load
            // succeeds and the second fails, the first figures stay; in both cases figuresShown is
            // not emitted.
            if (!self->m_figures)
                self->showFiguresUnread();
            return;
        }
        self->m_figures = figures;
        self->showFigures();
        emit self->figuresShown();
    });
}

void SaleDashboardPage::showFigures()
{
    // Positions follow the columns: 0 is orders in progress, 1 is uninvoiced notes and 2 is the
    // amount invoiced. Each card takes the overall figure first and this month's second.
    const DashboardSale figures = m_figures.value_or(DashboardSale{});
    cards()[0]->setValues(figures.saleOrderNumber, figures.saleOrderNumberThisMonth);
    cards()[1]->setValues(figures.saleNotInvoicedNumber, figures.saleNotInvoicedNumberThisMonth);
    cards()[2]->setValues(figures.invoicedAmount, figures.invoicedAmountThisMonth);
}

void SaleDashboardPage::openBatch(const BatchDialog &dialog)
{
    const Scale scale = Scale::of(this);
    auto *header = new ZavoDialogModalHeader(tx(dialog.english, dialog.french));
    QWidget *content = dialog.content();
    CustomDialogOptions options;
    // Compared by address, not by content: a batch equal in every field but stored elsewhere would
    // get neither the fixed size nor the Escape setting.
    if (&dialog == &sale_home::kImport) {
        header->setTitleAlignment(Qt::AlignCenter);
        content->setFixedWidth(int(scale.sw(500)));
    } else if (&dialog == &sale_home::kPins) {
        content->setFixedSize(int(scale.sw(600)), int(scale.sh(560)));
    } else if (&dialog == &sale_home::kBulk) {
        options.escapeDismissible = true;
    }
    QPointer<SaleDashboardPage> self(this);
    // Copied so that the continuation needs nothing from the batch once this method has returned.
    const bool reload = dialog.reloadsCounters;
    DialogHelper::customDialog(this, header, content, options)
        .then(this, [self, reload](const std::optional<QVariant> &) {
            if (self && reload)
                self->reloadDashboard();
        });
}

} // namespace zavo

#include "moc_sale_dashboard_page.cpp"
