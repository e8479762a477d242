/*
 * Sends dropped PDF invoices to the server one at a time and lists the stored invoices, with
 * actions to map, preview, reprocess and delete them. An upload runs from onFilesSelected through
 * uploadNext, which starts itself again at each answer, to finishUploads, all sharing one
 * UploadRun. In the list, eventFilter catches clicks in the actions cell and the pick handler
 * takes those on the rest of the row. Server answers arrive later, when the page may be closed, so
 * their callbacks hold a QPointer and test it before touching the page. Work that changes an
 * invoice ends in reload, which fetches the list again.
 */
#include "pages/arrival/arrival_invoice_import_page.h"

#include "components/data_list/columns/ai_purchase_invoice_columns.h"
#include "components/data_list/zavo_data_list_delegate.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/files/zavo_file_drop_zone.h"
#include "extensions/scale.h"
#include "helpers/ai_purchase_invoice_status_helper.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/direct_address.h"
#include "helpers/filter_map_codec.h"
#include "helpers/first_page_filter.h"
#include "helpers/list_filter_fields.h"
#include "helpers/utils.h"
#include "pages/arrival/arrival_invoice_mapping_view.h"
#include "pages/common/document_list_loader.h"
#include "router/router.h"
#include "services/ai/ai_purchase_invoice_service.h"
#include "services/arrival/arrival_service.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Cuts after the last separator of either kind: in C:\in\a.pdf the last backslash is at 5 and
// there is no slash (-1), so the name starts at 6. With no separator at all, -1 + 1 gives 0 and
// the whole text is kept. A file held in memory answers with its name instead.
QString aiImportFileName(const FileHandle &file)
{
    if (file.isInMemory())
        return file.name();
    const QString &path = file.path();
    const qsizetype cut = path.lastIndexOf(QLatin1Char('\\'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return path.mid(std::max(cut, slash) + 1);
}

QString aiImportPageTitle()
{
    return tx("Supplier invoice drop (AI)", "Dépôt de factures fournisseur (IA)");
}

} // namespace

// State of one batch, kept alive by the callbacks that share it. There is no index of the current
// file: each file ends up either in uploaded or in rejected, so their sum is the next one to send.
// The future taken from done is what the drop zone receives, hence a batch must finish it on its
// way out.
struct ArrivalInvoiceImportPage::UploadRun
{
    QList<FileHandle> files;
    int uploaded = 0;
    QStringList rejected;
    std::shared_ptr<QPromise<void>> done = std::make_shared<QPromise<void>>();
};

// First page, sorted by creation date descending, so that the latest invoices come first.
AiPurchaseInvoiceFilter ArrivalInvoiceImportPage::initialFilter()
{
    return firstPageFilter<AiPurchaseInvoiceFilter>(kPageSize,
                                                    QStringLiteral("_create_date"),
                                                    QStringLiteral("DESC"));
}

// The widgets are created without their texts, which retranslate writes at the end; it therefore
// has to come after the drop zone, the title and the button exist.
ArrivalInvoiceImportPage::ArrivalInvoiceImportPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("arrivalInvoiceImportPage"));
    const Scale scale = Scale::of(parent);
    auto *layout = new QVBoxLayout(this);

    m_dropZone = new ZavoFileDropZone({QStringLiteral("pdf")},
                                      [this](const QList<FileHandle> &files) {
                                          return onFilesSelected(files);
                                      },
                                      QString(),
                                      true,
                                      this);
    m_dropZone->setFixedHeight(int(scale.sh(140)));
    layout->addWidget(m_dropZone);

    auto *bar = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setFont(ZavoTheme::font(TextStyle::titleMedium, scale, QFont::DemiBold));
    bar->addWidget(m_title, 1);
    m_reprocessSelection = new QPushButton(this);
    m_reprocessSelection->setObjectName(QStringLiteral("aiReprocessSelection"));
    m_reprocessSelection->setIcon(AiPurchaseInvoiceColumns::actionIcon(
        AiPurchaseInvoiceColumns::Action::reprocess, ZavoTheme::current().primary, 18));
    m_reprocessSelection->setFocusPolicy(Qt::TabFocus); // a click leaves the focus in the list
    connect(m_reprocessSelection, &QPushButton::clicked, this, [this] {
        onReprocessSelectionPressed();
    });
    bar->addWidget(m_reprocessSelection);
    layout->addLayout(bar);

    DocumentListSetup<AiPurchaseInvoice> setup;
    setup.objectName = QStringLiteral("aiPurchaseInvoiceList");
    setup.filters = encodeFilterMap(initialFilter());
    setup.columns = [](QWidget *context) {
        return AiPurchaseInvoiceColumns::getDefaultColumns(context);
    };
    setup.load = [](QWidget *context, const QVariantMap &map) {
        return loadDocumentPage<AiPurchaseInvoiceFilter, AiPurchaseInvoice>(
            context, map, &AiPurchaseInvoiceService::search);
    };
    // The status codes are known locally, so the field is added at once and the future returned is
    // already complete.
    setup.filterFields = [](QWidget *, std::shared_ptr<QList<SearchFilterField>> fields) {
        fields->append(filter_fields::codes(QStringLiteral("status"),
                                            tx("Status", "Statut"),
                                            AiPurchaseInvoiceStatusHelper::statuses(),
                                            [](const QString &code) {
                                                return AiPurchaseInvoiceStatusHelper::getStatusLabel(
                                                    code);
                                            }));
        return QtFuture::makeReadyFuture();
    };
    // Reached for a click anywhere on the row but in the actions cell, whose clicks eventFilter
    // consumes first.
    setup.onPick = [this](const AiPurchaseInvoice &invoice, int index) {
        onRowPressed(invoice, index);
    };
    setup.onEscape = [this] {
        if (Router *router = Router::of(this))
            router->pop();
    };
    setup.multipleSelection = true;
    setup.focusSearch = false;
    m_list = new DocumentListView<AiPurchaseInvoice>(std::move(setup), this);
    layout->addWidget(m_list, 1);
    // The same handlers serve the buttons drawn in the list: eventFilter finds which action was
    // clicked and AiPurchaseInvoiceColumns::run picks the callback. They capture the page, which
    // holds m_actions as its member.
    m_actions.onDelete = [this](const AiPurchaseInvoice &invoice) { onDeletePressed(invoice); };
    m_actions.onMap = [this](const AiPurchaseInvoice &invoice) { onMapPressed(invoice); };
    m_actions.onPreview = [this](const AiPurchaseInvoice &invoice) { onPreviewPressed(invoice); };
    m_actions.onReprocess = [this](const AiPurchaseInvoice &invoice) { onReprocessPressed(invoice); };
    // Mouse events of an item view go to its viewport, not to the view, so the filter is installed
    // there. It comes after m_list is set, since eventFilter reads it.
    if (m_list->dataList())
        m_list->dataList()->table()->viewport()->installEventFilter(this);
    retranslate();
}

// A file count means that a batch is running: the third of five files gives "3/5" after the text.
// As retranslate asks here too, changing the language during an upload keeps the progress shown.
QString ArrivalInvoiceImportPage::dropZoneLabel() const
{
    if (m_fileCount)
        return tx("Uploading… ", "Envoi en cours… ") + QString::number(m_position.value_or(0))
               + QLatin1Char('/') + QString::number(*m_fileCount);
    return tx("Drop your PDF invoices here, or click to select them",
              "Déposez vos factures PDF ici, ou cliquez pour les sélectionner");
}

void ArrivalInvoiceImportPage::retranslate()
{
    m_dropZone->setLabel(dropZoneLabel());
    m_title->setText(aiImportPageTitle());
    m_reprocessSelection->setText(tx("Reprocess selection", "Retraiter la sélection"));
}

// A click on a button of the actions cell runs that action instead of the row's.
bool ArrivalInvoiceImportPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease || !m_list->dataList()
        || watched != m_list->dataList()->table()->viewport())
        return QWidget::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    ZavoDataListView *table = m_list->dataList()->table();
    ZavoDataListModel *model = m_list->dataList()->model();
    const QPoint pos = mouse->position().toPoint();
    const QModelIndex index = table->indexAt(pos);
    // Other mouse buttons and clicks below the last row go on to the list untouched.
    if (mouse->button() != Qt::LeftButton || !index.isValid())
        return QWidget::eventFilter(watched, event);
    const ZavoDataCell *cell = model->cell(index.row(), index.column());
    auto *delegate = qobject_cast<ZavoDataListDelegate *>(table->itemDelegate());
    // The cell's payload tells the actions cell from the others, so the test does not depend on
    // the column's position.
    if (!cell || !delegate || cell->payload.toString() != QLatin1String(AiPurchaseInvoiceColumns::kActionsKey))
        return QWidget::eventFilter(watched, event);
    // The buttons are drawn in the cell, not widgets, so the click is compared with the content
    // rectangle the delegate gives for this column.
    const QRect content = delegate->contentRect(table->visualRect(index),
                                                index.column(),
                                                model->columnCount());
    // The table's row and the item's position are separate numbers: the row says which item it
    // shows, and the value is checked against the list before use.
    const int item = model->row(index.row()).item;
    const auto &items = m_list->dataList()->items();
    // A click between two buttons finds no action; nothing runs, and the event is still consumed
    // below.
    if (const auto action = AiPurchaseInvoiceColumns::actionOfCell(*cell, content, pos);
        action && item >= 0 && item < items.size())
        AiPurchaseInvoiceColumns::run(*action, items.at(item).item, m_actions);
    return true; // the actions cell never opens the row
}

void ArrivalInvoiceImportPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ArrivalInvoiceImportPage::reload()
{
    m_list->listController().reload();
}

// Starts a batch and returns a future that ends with it. Progress is set before the label because
// dropZoneLabel reads it, and the zone stays disabled until finishUploads.
QFuture<void> ArrivalInvoiceImportPage::onFilesSelected(const QList<FileHandle> &files)
{
    auto run = std::make_shared<UploadRun>();
    run->files = files;
    run->done->start();
    QFuture<void> done = run->done->future();
    // With no files, or while another batch is running, the future comes back already finished:
    // the files are not queued behind the current batch.
    if (files.isEmpty() || isUploading()) {
        run->done->finish();
        return done;
    }
    m_position = 0;
    m_fileCount = int(files.size());
    m_dropZone->setZoneEnabled(false);
    m_dropZone->setLabel(dropZoneLabel());
    uploadNext(run);
    return done;
}

// Sends one file and waits for its answer before the next. After two uploads and one rejection,
// next is 3: the fourth file goes out and the label shows position 4. A rejected file does not
// stop the ones after it.
void ArrivalInvoiceImportPage::uploadNext(std::shared_ptr<UploadRun> run)
{
    const int next = run->uploaded + int(run->rejected.size());
    if (next >= run->files.size()) {
        finishUploads(run);
        return;
    }
    m_position = next + 1;
    m_dropZone->setLabel(dropZoneLabel());
    const FileHandle file = run->files.at(next);
    QPointer<ArrivalInvoiceImportPage> self(this);
    AiPurchaseInvoiceService::uploadInvoice(file).then(
        this, [self, run, file](const ZavoResponseDTO<AiPurchaseInvoiceUploadResult> &envelope) {
            // The page has gone: the remaining files are not sent, but the promise is finished so
            // that whoever waits on it is released.
            if (!self) {
                run->done->finish();
                return;
            }
            // An answer that reports no created invoice is counted as a rejection, just like one
            // that could not be read.
            const auto result = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
            if (!result || result->created.isEmpty())
                run->rejected << aiImportFileName(file);
            else
                ++run->uploaded;
            // Exactly one of the two counts has grown by one, so the next call moves on a file and
            // the chain ends when the list is used up.
            self->uploadNext(run);
        });
}

// The progress is cleared before the label is set, which brings back the invitation to drop files.
// A mixed batch shows both messages: with three files accepted and one refused, a success with the
// count and an error with the refused name.
void ArrivalInvoiceImportPage::finishUploads(const std::shared_ptr<UploadRun> &run)
{
    m_position.reset();
    m_fileCount.reset();
    m_dropZone->setZoneEnabled(true);
    m_dropZone->setLabel(dropZoneLabel());
    if (run->uploaded > 0)
        DialogHelper::showNotification(this,
                                       QString::number(run->uploaded)
                                           + tx(" invoice(s) uploaded", " facture(s) déposée(s)"),
                                       ToastKind::success);
    if (!run->rejected.isEmpty())
        DialogHelper::showNotification(this,
                                       tx("Rejected file(s): ", "Fichier(s) rejeté(s) : ")
                                           + run->rejected.join(QStringLiteral(", ")),
                                       ToastKind::error);
    reload();
    run->done->finish();
}

// Asks the server to generate the order from the invoice. If it could, the result is announced at
// once; if not, the same answer opens the mapping view, whose own result then takes the same path
// through showGenerated.
void ArrivalInvoiceImportPage::onMapPressed(const AiPurchaseInvoice &invoice)
{
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<ArrivalInvoiceImportPage> self(this);
    AiPurchaseInvoiceService::generate(invoice.id, std::nullopt, false)
        .then(this,
              [self, ticket, invoice](const ZavoResponseDTO<AiPurchaseInvoiceGenerationResult> &envelope) {
                  // Closed before the page is tested, so the loading dialog does not stay open
                  // when the page has gone.
                  DialogHelper::hideLoadingDialog(ticket);
                  if (!self)
                      return;
                  // An answer that made no change is reduced to an empty result, and the method
                  // stops there without reloading the list.
                  const auto result = changeMade(envelope, self.data()) ? envelope.response
                                                                        : std::nullopt;
                  if (!result)
                      return;
                  if (result->created) {
                      self->showGenerated(result);
                      return;
                  }
                  ArrivalInvoiceMappingView::show(self.data(), invoice, *result)
                      .then(self.data(),
                            [self](const std::optional<AiPurchaseInvoiceGenerationResult> &created) {
                                if (self)
                                    self->showGenerated(created);
                            });
              });
}

// Also called with an empty result, or with one that created nothing, when the mapping view ends
// without an order. No message is shown then, but the list is still reloaded.
void ArrivalInvoiceImportPage::showGenerated(
    const std::optional<AiPurchaseInvoiceGenerationResult> &result)
{
    if (result && result->created)
        DialogHelper::showNotification(this,
                                       tx("Order ", "Commande ")
                                           + result->headerCode.value_or(QString())
                                           + tx(" created", " créée"),
                                       ToastKind::success);
    reload();
}

// Processes one invoice again behind a loading dialog and names the status it came back with.
// CREATED is announced as a success, any other status as a warning. The list is reloaded even
// without a usable answer, so that it shows the server's present state.
void ArrivalInvoiceImportPage::onReprocessPressed(const AiPurchaseInvoice &invoice)
{
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<ArrivalInvoiceImportPage> self(this);
    AiPurchaseInvoiceService::reprocess(invoice.id)
        .then(this, [self, ticket](const ZavoResponseDTO<AiPurchaseInvoice> &envelope) {
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            const auto again = changeAnswer(envelope, self.data());
            if (again)
                DialogHelper::showNotification(self.data(),
                                               AiPurchaseInvoiceStatusHelper::getStatusLabel(
                                                   again->status),
                                               again->status == u"CREATED" ? ToastKind::success
                                                                           : ToastKind::warning);
            self->reload();
        });
}

void ArrivalInvoiceImportPage::onReprocessSelectionPressed()
{
    // A missing selection and an empty one are treated alike: a warning, and no call to the
    // server.
    const auto selected = m_list->listController().getSelectedItems();
    if (!selected || selected->isEmpty()) {
        DialogHelper::showNotification(this,
                                       tx("No invoice selected", "Aucune facture sélectionnée"),
                                       ToastKind::warning);
        return;
    }
    QList<qint64> ids;
    for (const AiPurchaseInvoice &invoice : *selected)
        ids << invoice.id;
    QPointer<ArrivalInvoiceImportPage> self(this);
    // Unlike the single reprocess, this puts the invoices in a queue and returns how many were
    // taken. The message uses the server's count, not the size of the selection, and the reload
    // shows the invoices as queued rather than their outcome.
    AiPurchaseInvoiceService::reprocessBulk(ids).then(
        this, [self](const ZavoResponseDTO<qint64> &envelope) {
            if (!self)
                return;
            const auto count = changeAnswer(envelope, self.data());
            if (count)
                DialogHelper::showNotification(
                    self.data(),
                    QString::number(*count)
                        + tx(" invoice(s) queued again, processed on the next run",
                             " facture(s) remise(s) en file, traitement au prochain passage"),
                    ToastKind::success);
            self->reload();
        });
}

// Works in two steps: the service gives an address for the file, then the content is fetched from
// that address. Without an address the preview ends before any download.
void ArrivalInvoiceImportPage::onPreviewPressed(const AiPurchaseInvoice &invoice)
{
    QPointer<ArrivalInvoiceImportPage> self(this);
    AiPurchaseInvoiceService::getPresignedUrl(invoice.id)
        .then(this, [self, invoice](const ZavoResponseDTO<QString> &envelope) {
            if (!self)
                return;
            const auto address = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
            if (!address || address->isEmpty())
                return;
            // The loading dialog covers the download alone, and its ticket goes into the callback
            // that closes it.
            const LoadingTicket ticket = DialogHelper::showLoadingDialog(self.data());
            fetchDirectAddress(*address).then(self.data(), [self, ticket, invoice](const DirectDownload &download) {
                DialogHelper::hideLoadingDialog(ticket);
                if (!self)
                    return;
                // A download that failed brings its own message. One that was answered with a
                // status other than 200 has a body that is not the invoice, so a general error is
                // shown instead of opening it as a PDF.
                if (download.error) {
                    DialogHelper::showNotification(self.data(), *download.error, ToastKind::error);
                    return;
                }
                if (download.status != 200) {
                    DialogHelper::showNotification(self.data(), tx("Error", "Erreur"), ToastKind::error);
                    return;
                }
                // An invoice without a file name is shown under the page's title and offered as
                // invoice.pdf.
                Utils::displayPdfView(self.data(),
                                      invoice.filename.value_or(aiImportPageTitle()),
                                      download.body,
                                      invoice.filename.value_or(QStringLiteral("invoice.pdf")));
            });
        });
}

void ArrivalInvoiceImportPage::onDeletePressed(const AiPurchaseInvoice &invoice)
{
    const QString name = invoice.filename.value_or(QString());
    QPointer<ArrivalInvoiceImportPage> self(this);
    DialogHelper::confirm(this,
                          tx(QStringLiteral("Delete invoice \"") + name
                                 + QStringLiteral("\"? The file will be removed from storage."),
                             QStringLiteral("Supprimer la facture « ") + name
                                 + QStringLiteral(" » ? Le fichier sera retiré du stockage.")),
                          tx("Delete", "Supprimer"))
        .then(this, [self, id = invoice.id](std::optional<bool> confirmed) {
            if (!self || !confirmed.value_or(false))
                return;
            AiPurchaseInvoiceService::deleteInvoice(id).then(
                self.data(), [self](const ZavoResponseDTO<bool> &envelope) {
                    if (!self)
                        return;
                    // The list is reloaded only after a deletion that took place; otherwise it
                    // still matches the server.
                    if (changeMade(envelope, self.data()))
                        self->reload();
                });
        });
}

// What a click on the row does depends on the status: an invoice waiting for manual action goes to
// the mapping, a created one with a header opens its arrival, and any other does nothing.
void ArrivalInvoiceImportPage::onRowPressed(const AiPurchaseInvoice &invoice, int)
{
    if (invoice.status == u"MANUAL_ACTION_REQUIRED") {
        onMapPressed(invoice);
        return;
    }
    if (invoice.status != u"CREATED" || !invoice.headerId)
        return;
    QPointer<ArrivalInvoiceImportPage> self(this);
    // The list knows only the header's id, while the detail page is given the whole header, so it
    // is fetched first.
    ArrivalService::getArrival(*invoice.headerId)
        .then(this, [self](const ZavoResponseDTO<ArrivalHeader> &envelope) {
            if (!self)
                return;
            const auto header = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
            Router *router = Router::of(self.data());
            if (!header || !router)
                return;
            // The future ends when the detail page is left. The arrival may have been changed
            // there, so the list is loaded again.
            router->push(QStringLiteral("/arrival/detail"), *header)
                .then(self.data(), [self](const std::any &) {
                    if (self)
                        self->reload();
                });
        });
}

} // namespace zavo

#include "moc_arrival_invoice_import_page.cpp"
