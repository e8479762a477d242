#include "pages/sale/sale_dashboard_view/sale_preparation_pins_view.h"

#include "components/dropdown/preparation_pins_sort_selector.h"
#include "components/selectors/zavo_customer_selector.h"
#include "components/small/read_failure_panel.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/ordered_print_run.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "services/configuration/configuration_service.h"
#include "services/print/print_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/icons/kit_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace zavo {

namespace {

std::optional<qint64> pinsWholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

struct PinsText
{
    const char *english;
    const char *french;
};

QLabel *pinsRowLabel(QWidget *parent, PinsText text)
{
    QLabel *label = languageLabel(QString::fromUtf8(text.english),
                                  QString::fromUtf8(text.french),
                                  parent);
    // The rows' labels share one width: a longer one wraps rather than being cut.
    label->setFixedWidth(int(Scale::of(parent).sw(100)));
    label->setWordWrap(true);
    return label;
}

} // namespace

SalePreparationPinsView::SalePreparationPinsView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("salePreparationPinsView"));
    m_workshopId = new QLineEdit(this);
    m_workshopId->hide();
    m_roundId = new QLineEdit(this);
    m_roundId->hide();

    const Scale scale = Scale::of(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(int(scale.sh(12)));
    column->addWidget(buildFilterSection());

    m_print = new ZavoElevatedButton(QString(), content);
    m_print->setObjectName(QStringLiteral("pinsPrint"));
    m_print->setIcon(kitIcon(KitIcon::print, Qt::white));
    connect(m_print, &QAbstractButton::clicked, this, [this] { printPreparationPins(false); });
    m_reprint = new ZavoElevatedButton(QString(), content);
    m_reprint->setObjectName(QStringLiteral("pinsReprint"));
    m_reprint->setIcon(kitIcon(KitIcon::print, Qt::white));
    connect(m_reprint, &QAbstractButton::clicked, this, [this] { printPreparationPins(true); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(m_reprint);
    column->addLayout(buttons);
    column->addStretch();

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    setMinimumSize(int(scale.sw(640)), int(scale.sh(480)));
    retranslate();
    loadDefaultSort();
}

QWidget *SalePreparationPinsView::buildFilterSection()
{
    const Scale scale = Scale::of(this);
    auto *frame = new ZavoShadowContainer;
    frame->setObjectName(QStringLiteral("pinsFilters"));
    auto *body = new QWidget;
    auto *rows = new QVBoxLayout(body);
    rows->setSpacing(int(scale.sh(8)));

    auto *dates = new QHBoxLayout;
    dates->addWidget(pinsRowLabel(body, {"Delivery dates between", "Dates de livraison entre"}));
    m_fromField = new ZavoDateFormField(body);
    m_fromField->setObjectName(QStringLiteral("pinsDateFrom"));
    m_fromField->setClearOnInvalid(true);
    connect(m_fromField, &ZavoDateFormField::dateCommitted, this, [this](const auto &date) {
        m_from = date;
    });
    m_toField = new ZavoDateFormField(body);
    m_toField->setObjectName(QStringLiteral("pinsDateTo"));
    m_toField->setClearOnInvalid(true);
    connect(m_toField, &ZavoDateFormField::dateCommitted, this, [this](const auto &date) {
        m_to = date;
    });
    QLabel *andLabel = languageLabel(QStringLiteral("and"), QStringLiteral("et"), body);
    dates->addWidget(m_fromField, 1);
    dates->addWidget(andLabel);
    dates->addWidget(m_toField, 1);
    rows->addLayout(dates);

    auto *customer = new QHBoxLayout;
    customer->addWidget(pinsRowLabel(body, {"Customer", "Client"}));
    CustomerSelectorOptions customerOptions;
    customerOptions.showLabel = false;
    m_customerSelector = new ZavoCustomerSelector(
        customerOptions,
        [this](const std::optional<Customer> &chosen) { m_customer = chosen; },
        body);
    m_customerSelector->setObjectName(QStringLiteral("pinsCustomer"));
    customer->addWidget(m_customerSelector, 1);
    rows->addLayout(customer);

    const auto valueRow = [&](PinsText text, ETypeList kind, QLineEdit *id, const char *name) {
        auto *row = new QHBoxLayout;
        row->addWidget(pinsRowLabel(body, text));
        ZavoTextFormSelectorOptions options;
        options.listType = kind;
        options.idController = id;
        options.applyValidators = false;
        options.showClear = true;
        auto *selector = new ZavoTextFormSelector(options, body);
        selector->setObjectName(QString::fromLatin1(name));
        row->addWidget(selector, 1);
        rows->addLayout(row);
        return selector;
    };
    m_workshop = valueRow({"Workshop", "Atelier"}, ETypeList::productWorkshop, m_workshopId, "pinsWorkshop");
    m_round = valueRow({"Delivery round", "Tournée"}, ETypeList::deliveryRound, m_roundId, "pinsRound");

    auto *sortRow = new QHBoxLayout;
    sortRow->addWidget(languageLabel(QStringLiteral("Sort by"), QStringLiteral("Trier par"), body));
    sortRow->addStretch();
    m_saveSort = new ZavoElevatedButton(QString(), body);
    m_saveSort->setObjectName(QStringLiteral("pinsSaveSort"));
    m_saveSort->setIcon(kitIcon(KitIcon::save, Qt::white));
    connect(m_saveSort, &QAbstractButton::clicked, this, &SalePreparationPinsView::saveDefaultSort);
    sortRow->addWidget(m_saveSort);
    rows->addLayout(sortRow);
    m_sortUnread = new ReadFailurePanel({"The default sort could not be read.",
                                         "Le tri par défaut n'a pas pu être lu."},
                                        body);
    m_sortUnread->setObjectName(QStringLiteral("pinsSortUnread"));
    m_sortUnread->hide();
    connect(m_sortUnread, &ReadFailurePanel::retryClicked, this, &SalePreparationPinsView::loadDefaultSort);
    rows->addWidget(m_sortUnread);
    m_sortSelector = new PreparationPinsSortSelector(
        m_sort,
        [this](const PreparationPinsSort &sort) { setSort(sort); },
        scale.sw(100),
        body);
    m_sortSelector->setObjectName(QStringLiteral("pinsSortSelector"));
    rows->addWidget(m_sortSelector);

    frame->setContent(body);
    return frame;
}

void SalePreparationPinsView::setSort(const PreparationPinsSort &sort)
{
    m_sort = sort;
    if (m_sortSelector)
        m_sortSelector->setSort(sort);
}

void SalePreparationPinsView::setDeliveryDates(std::optional<QDateTime> from,
                                               std::optional<QDateTime> to)
{
    m_from = std::move(from);
    m_to = std::move(to);
    m_fromField->setValue(m_from);
    m_toField->setValue(m_to);
}

// A default that cannot be read is told, and is not saved over unseen:
// "Save as default sort" waits until it is read.
void SalePreparationPinsView::loadDefaultSort()
{
    QPointer<SalePreparationPinsView> self(this);
    ConfigurationService::getConfigurationByKey(kSortKey).then(
        this, [self](const ZavoResponseDTO<Configuration> &envelope) {
            if (!self)
                return;
            const bool unread = ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed;
            if (unread)
                ApiHelpers::readResponse(envelope, self.data(), false, true);
            self->m_defaultSortUnread = unread;
            self->m_sortUnread->setVisible(unread);
            self->m_saveSort->setEnabled(!unread);
            if (!unread)
                self->setSort(PreparationPinsSort::parse(
                    envelope.response ? envelope.response->value : std::nullopt));
        });
}

void SalePreparationPinsView::saveDefaultSort()
{
    if (m_defaultSortUnread)
        return;
    QPointer<SalePreparationPinsView> self(this);
    ConfigurationService::updateConfigurations({{kSortKey, m_sort.serialize()}})
        .then(this, [self](const ZavoResponseDTO<QList<Configuration>> &envelope) {
            if (!self || !changeMade(envelope, self.data()))
                return;
            // The answer holds the rows stored: without the sort's, it was not.
            if (!Configuration::get(*envelope.response, kSortKey)) {
                tellChangeNotMade(self.data());
                return;
            }
            DialogHelper::showNotification(self.data(),
                                           tx("Success", "Succès"),
                                           ToastKind::success,
                                           tx("Default pins sort saved", "Tri par défaut des pins enregistré"));
        });
}

SaleDetailFilter SalePreparationPinsView::buildFilters(bool exported) const
{
    SaleDetailFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.sortBy = m_sort.toSortBy();
    if (m_customer)
        filter.customerId = m_customer->id;
    filter.workshopId = pinsWholeNumber(m_workshopId->text());
    filter.deliveryRoundId = pinsWholeNumber(m_roundId->text());
    filter.status = QStringLiteral("N");
    if (m_from)
        filter.deliveryDateFrom = ZavoDateTime::fromQDateTime(*m_from);
    if (m_to)
        filter.deliveryDateTo = ZavoDateTime::fromQDateTime(*m_to);
    filter.preparationPinsExported = exported;
    return filter;
}

void SalePreparationPinsView::printPreparationPins(bool exported)
{
    // One run at a time: a second press while a run is under way does nothing.
    if (m_running)
        return;
    m_running = true;
    DialogHelper::showLoadingDialog(this,
                                    QStringLiteral("Récupération des détails de vente..."));
    QTimer::singleShot(m_searchDelay, this, [this, exported] { searchLines(exported); });
}

void SalePreparationPinsView::searchLines(bool exported)
{
    QPointer<SalePreparationPinsView> self(this);
    SaleService::getSaleDetails(buildFilters(exported))
        .then(QtFuture::Launch::Sync, [self](const ZavoResponseDTO<ZavoList<SaleDetail>> &envelope) {
            DialogHelper::hideLoadingDialog();
            if (!self)
                return;
            const auto list = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
            const QList<SaleDetail> lines = list ? list->dataList : QList<SaleDetail>();
            const auto ended = [self] {
                if (self)
                    self->endRun();
            };
            // Lines that could not be read are not "no line": nothing is printed.
            if (ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed) {
                DialogHelper::error(self.data(),
                                    tx("The sales lines could not be read: no pin was printed.",
                                       "Les lignes de vente n'ont pas pu être lues : aucun pin "
                                       "n'a été imprimé."),
                                    tx("Error", "Erreur"))
                    .then(self.data(), ended);
                return;
            }
            if (lines.isEmpty()) {
                DialogHelper::warning(self.data(),
                                      tx("No detail line selected",
                                         "Aucune ligne de détail sélectionnée"),
                                      tx("No selection", "Aucune sélection"))
                    .then(self.data(), ended);
                return;
            }
            self->confirmLines(lines);
        });
}

void SalePreparationPinsView::confirmLines(const QList<SaleDetail> &lines)
{
    const QString n = QString::number(lines.size());
    ConfirmOptions options;
    options.cancelText = tx("Cancel", "Annuler");
    options.confirmText = tx("Confirm", "Confirmer");
    QPointer<SalePreparationPinsView> self(this);
    DialogHelper::confirm(this,
                          tx("Are you sure you want to print " + n + " preparation pins?",
                             "Êtes-vous sûr(e) de vouloir imprimer " + n
                                 + " pins de préparation ?"),
                          tx("Confirm printing", "Confirmation d'impression"),
                          options)
        .then(this, [self, lines](std::optional<bool> confirmed) {
            if (!self)
                return;
            if (confirmed.value_or(false))
                self->processPinsPrinting(lines);
            else
                self->endRun();
        });
}

void SalePreparationPinsView::processPinsPrinting(const QList<SaleDetail> &lines)
{
    QPointer<SalePreparationPinsView> self(this);
    OrderedPrintRun::choosePrinterOrWarn(this, kDocumentType, false)
        .then(this, [self, lines](std::optional<QString> printer) {
            if (!self)
                return;
            if (printer)
                self->runLabels(lines, *printer);
            else
                self->endRun();
        });
}

void SalePreparationPinsView::runLabels(const QList<SaleDetail> &lines, const QString &printer)
{
    const int n = int(lines.size());
    DialogHelper::showLoadingDialog(this, tx("Generating labels...", "Génération des étiquettes..."));
    auto ids = std::make_shared<QList<qint64>>();
    for (const SaleDetail &line : lines)
        ids->append(line.id);
    QPointer<SalePreparationPinsView> self(this);
    OrderedPrintRun::Options options;
    options.count = n;
    options.inFlight = kLabelsInFlight;
    options.printer = printer;
    options.fetch = OrderedPrintRun::readingEach(this, [ids](int i) {
        return PrintService::printPreparationLabel(ids->at(i));
    });
    const auto step = [n](int i, const char *english, const char *french) {
        DialogHelper::updateLoadingDialog(tx(QString::fromUtf8(english), QString::fromUtf8(french))
                                              + QString::number(i + 1) + QStringLiteral(" / ")
                                              + QString::number(n),
                                          double(i) / n);
    };
    options.waiting = [step](int i) { step(i, "Generating ", "Génération "); };
    options.printing = [step](int i) { step(i, "Printing ", "Impression "); };
    // The loading dialog closes whatever became of the screen.
    OrderedPrintRun::start(options).then(QtFuture::Launch::Sync, [self, n](const QList<int> &failed) {
        DialogHelper::hideLoadingDialog();
        if (self)
            self->showPrintSummary(n, int(failed.size()));
    });
}

void SalePreparationPinsView::showPrintSummary(int count, int failed)
{
    const QString n = QString::number(count);
    QFuture<void> closed;
    if (failed > 0) {
        const QString m = QString::number(failed);
        closed = DialogHelper::warning(this,
                                       tx(n + " preparation pins processed, " + m + " with errors",
                                          n + " pins de préparation traités, " + m + " en erreur"),
                                       tx("Partially successful", "Partiellement réussi"));
    } else {
        closed = DialogHelper::success(this,
                                       tx(n + " preparation pins printed successfully",
                                          n + " pins de préparation imprimés avec succès"),
                                       tx("Success", "Succès"));
    }
    QPointer<SalePreparationPinsView> self(this);
    closed.then(this, [self] {
        if (self)
            self->endRun();
    });
}

void SalePreparationPinsView::endRun()
{
    m_running = false;
    emit runFinished();
}

void SalePreparationPinsView::retranslate()
{
    if (auto *frame = findChild<ZavoShadowContainer *>(QStringLiteral("pinsFilters")))
        frame->setTitle(tx("Filters", "Filtres"));
    m_saveSort->setText(tx("Save as default sort", "Enregistrer comme tri par défaut"));
    m_print->setText(tx("Print pins", "Édition des pins"));
    m_reprint->setText(tx("Reprint pins", "Ré-édition des pins"));
}

void SalePreparationPinsView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace zavo

#include "moc_sale_preparation_pins_view.cpp"
