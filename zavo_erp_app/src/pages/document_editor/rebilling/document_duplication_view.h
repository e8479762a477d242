/*
 * Lets a user list documents by mode and period, tick some and send their ids as one copy request.
 * The constructor builds two rows of fields, then the list, whose loads go through loadItems and
 * filterFor to the traits' search. Ticked records live in the list controller; after a change to
 * them selectionChanged resets the run gate and refresh derives the total and the button states.
 * onDuplicate validates, takes the gate, sends body and closes the view on success. The mode flag
 * picks sort, columns and filter, so it has to change before any of them is rebuilt.
 */
#pragma once

// The duplication screen shared by sales and purchases: documents picked among
// the invoiced ones of an invoicing period or the open ones of a delivery
// period are copied, in one request, for a new delivery date. The side's
// traits give the record, its filter, columns, texts and requests.
#include "components/data_list/zavo_data_list.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "models/trade_document/document_requests.h"
#include "pages/common/batch_run_gate.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace zavo {

// "n commande(s) sélectionné(s)", then the total excluding tax when n >= 1.
QString duplicationSelectionText(int count, const QString &word, double totalExcludingTax);
// "m commande(s) créée(s) avec succès".
QString duplicationSuccessText(int count, const QString &word);
// Two decimals, decimal comma, grouped thousands, " €": the French format.
QString frenchCurrencyText(double amount);

// Traits must supply Record, Filter, the two column sets, the order statuses, the texts, search
// and duplicateList. A Record needs an id and optional totalAmount, totalAmountVat and
// totalAmountDeposit; a Filter needs a status list and the invoice and delivery date ranges. Qt's
// moc does not support Q_OBJECT in a class template, so the view declares no signals and works
// through lambdas and plain accessors.
template<class Traits>
class DocumentDuplicationView : public QWidget
{
public:
    using Record = typename Traits::Record;
    using Filter = typename Traits::Filter;
    using Columns = QList<ZavoTableColumnConfig<Record>>;

    // The order matters: both rows come first, then the list, then the bottom bar, and refresh
    // last, because refresh dereferences widgets from all of them.
    explicit DocumentDuplicationView(QWidget *parent = nullptr)
        : QWidget(parent)
        , m_controller(std::make_unique<ZavoDataListController<Record>>())
        , m_filters(std::make_shared<QVariantMap>())
        , m_invoicedSort(std::make_shared<SortMap>(SortMap{{QStringLiteral("invoice_number"), QStringLiteral("DESC")}}))
        , m_orderSort(std::make_shared<SortMap>(SortMap{{QStringLiteral("code"), QStringLiteral("DESC")}}))
    {
        setObjectName(Traits::objectName());
        const Scale scale = Scale::of(this);
        setMinimumSize(int(scale.sw(1100)), int(scale.sh(720)));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addLayout(buildFirstRow());
        layout->addLayout(buildSecondRow());

        *m_filters = QVariantMap{{QStringLiteral("_Page"), 1}, {QStringLiteral("_Take"), 9}};
        // The starting sort is written before the map goes to the list, so the first load already
        // carries it.
        ZavoDataListFunctionHelper::writeSortMap(m_filters, *sortBy());
        ZavoDataListConfig<Record> config;
        config.filters = m_filters;
        // The list gets a raw pointer; the view keeps ownership, which is why the destructor has
        // to order the two.
        config.controller = m_controller.get();
        config.showCheckbox = true;
        config.showActions = false;
        config.keyboardNavigation = false;
        config.padding = QMarginsF();
        // A null map from the list is treated as an empty one, and filterFor then adds the sort,
        // status and period.
        config.loadItems = [this](ZavoFilterMap filters) {
            return loadItems(filters ? *filters : QVariantMap());
        };
        config.columns = headerCells();
        // Columns are looked up again for each row, so rows built after a mode change follow the
        // new mode without a new builder.
        config.rowBuilder = [this](const SelectionItem<Record> &item, int) {
            return ZavoDataListFunctionHelper::buildRow(this, item, columns());
        };
        config.onSelectionChanged = [this](const Record &, int, std::optional<bool>) { selectionChanged(); };
        config.onSelectAll = [this](bool) { selectionChanged(); };
        // A new search drops the ticks, so documents chosen among the former results do not stay
        // in the next request.
        config.onSearch = [this](const QString &) {
            m_controller->unselectAll();
            selectionChanged();
        };
        m_list = new ZavoDataList<Record>(config, this);
        m_list->setObjectName(QStringLiteral("duplicationList"));
        layout->addWidget(m_list, 1);

        auto *bottom = new QHBoxLayout;
        m_selectionText = new QLabel(this);
        m_selectionText->setObjectName(QStringLiteral("duplicationSelectionText"));
        // Rich text is set explicitly because the selection text marks the total in bold with
        // tags.
        m_selectionText->setTextFormat(Qt::RichText);
        bottom->addWidget(m_selectionText, 1);
        auto *cancel = new ZavoElevatedButton(QStringLiteral("Annuler"), this);
        cancel->setObjectName(QStringLiteral("duplicationCancel"));
        QObject::connect(cancel, &ZavoElevatedButton::clicked, this, [this] { DialogHelper::close(this); });
        m_duplicate = new ZavoElevatedButton(QStringLiteral("Dupliquer"), this);
        m_duplicate->setObjectName(QStringLiteral("duplicationRun"));
        QObject::connect(m_duplicate, &ZavoElevatedButton::clicked, this, [this] { onDuplicate(); });
        bottom->addWidget(cancel);
        bottom->addWidget(m_duplicate);
        layout->addLayout(bottom);
        refresh();
    }

    // C++ destroys the members before the QWidget base deletes its children, so a list left to Qt
    // would outlive the controller it points to.
    ~DocumentDuplicationView() override
    {
        // The list goes before its controller.
        delete m_list;
        m_list = nullptr;
    }

    bool invoiced() const { return m_invoiced; }
    // Returns a copy, and an empty list when the controller has no selection to give, so callers
    // need no null check.
    QList<Record> selection() const
    {
        const auto kept = m_controller->getSelectedItems();
        return kept ? *kept : QList<Record>();
    }
    const BatchRunGate &run() const { return m_run; }
    ZavoDataList<Record> *dataList() const { return m_list; }
    ZavoDataListController<Record> &listController() const { return *m_controller; }
    ZavoSwitch *invoicedSwitch() const { return m_invoicedSwitch; }
    ZavoSwitch *confirmedSwitch() const { return m_confirmedSwitch; }
    ZavoDateFormField *fromField() const { return m_from; }
    ZavoDateFormField *toField() const { return m_to; }
    ZavoDateFormField *deliveryField() const { return m_delivery; }
    ZavoTextForm *commentField() const { return m_comment; }
    ZavoElevatedButton *displayButton() const { return m_display; }
    ZavoElevatedButton *selectAllButton() const { return m_selectAll; }
    ZavoElevatedButton *unselectAllButton() const { return m_unselectAll; }
    ZavoElevatedButton *duplicateButton() const { return m_duplicate; }
    QLabel *selectionLabel() const { return m_selectionText; }

    // The request the list sends for `map` (page, size and search kept).
    Filter filterFor(QVariantMap map) const
    {
        ZavoFilterMap request = std::make_shared<QVariantMap>(std::move(map));
        // The sort comes from the current mode rather than from the caller, so selectAll, whose
        // map holds only size and page, asks for the same order as the list.
        ZavoDataListFunctionHelper::writeSortMap(request, *sortBy());
        Filter filter = decodeFilterMap<Filter>(*request);
        // A missing bound stays nullopt, which leaves that side of the period open in the filter.
        const auto from = m_fromDate ? std::optional(ZavoDateTime::fromQDateTime(*m_fromDate)) : std::nullopt;
        const auto to = m_toDate ? std::optional(ZavoDateTime::fromQDateTime(*m_toDate)) : std::nullopt;
        // The mode decides both the status and which pair of dates the period fills. With a start
        // of 1 March, invoiced mode sets invoiceDateFrom and the other mode sets deliveryDateFrom;
        // the pair not chosen keeps what the map decoded to.
        if (m_invoiced) {
            filter.status = QList<QString>{QStringLiteral("F")};
            filter.invoiceDateFrom = from;
            filter.invoiceDateTo = to;
        } else {
            filter.status = Traits::orderStatuses();
            filter.deliveryDateFrom = from;
            filter.deliveryDateTo = to;
        }
        return filter;
    }

    // Changes the mode and starts over with an empty period and no ticks, since the dates mean
    // something else in the other mode and the ticked records come from the other set.
    void setInvoiced(bool invoiced)
    {
        // This comes first because sortBy, columns and filterFor all read the flag in the steps
        // below.
        m_invoiced = invoiced;
        // filterFor reads these stored dates and not the fields, so clearing the text alone is not
        // relied on to drop the period.
        m_fromDate.reset();
        m_toDate.reset();
        m_from->lineEdit()->clear();
        m_to->lineEdit()->clear();
        m_controller->unselectAll();
        ZavoDataListFunctionHelper::writeSortMap(m_filters, *sortBy());
        // The new headers are in place before the reload, so the records of the new mode arrive
        // under matching columns.
        m_list->setConfig(configWithColumns());
        selectionChanged();
        m_controller->reload();
    }

    // Committing a period date only stores it; this starts the load that applies it, after
    // dropping ticks that may fall outside the new period.
    void onDisplay()
    {
        m_controller->unselectAll();
        selectionChanged();
        m_controller->reload();
    }

    // Fetches the records itself through loadItems, with the same status and period as the list,
    // and hands them to the controller as the selection. The ticks therefore do not depend on
    // which page is displayed.
    void selectAll()
    {
        const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
        QPointer<DocumentDuplicationView> self(this);
        loadItems(QVariantMap{{QStringLiteral("_Take"), -1}, {QStringLiteral("_Page"), 1}})
            .then(this, [self, ticket](const std::optional<ZavoList<Record>> &all) {
                // The ticket is held by value, so the loading dialog is closed before the view is
                // looked at.
                DialogHelper::hideLoadingDialog(ticket);
                if (!self)
                    return;
                // A failed load gives nullopt and therefore an empty selection, not the previous
                // one.
                self->m_controller->setSelectedItems(all ? all->dataList : QList<Record>());
                self->selectionChanged();
            });
    }

    void unselectAll()
    {
        m_controller->unselectAll();
        selectionChanged();
    }

    // Gathers what the request needs from the present selection and fields. Without a delivery
    // date it would carry a default ZavoDateTime, so onDuplicate checks the date before calling
    // it.
    DocumentDuplicateListParameters body() const
    {
        QList<qint64> ids;
        for (const Record &record : selection())
            ids << record.id;
        return DocumentDuplicateListParameters::create(ids,
                                                       m_deliveryDate ? ZavoDateTime::fromQDateTime(*m_deliveryDate)
                                                                      : ZavoDateTime(),
                                                       m_comment->text(),
                                                       m_confirmed);
    }

    // Sends one request for the whole selection. The gate is held from tryStart to finish, so a
    // second click while the answer is pending does not send the documents again.
    void onDuplicate()
    {
        // Validation runs before the early return so that a missing date shows on the field.
        m_delivery->validate();
        // tryStart stands last on purpose: the short circuit keeps a click without a date or
        // selection from taking the gate.
        if (!m_deliveryDate || selection().isEmpty() || !m_run.tryStart())
            return;
        // Redraws the button from the gate just taken, before the request leaves.
        refresh();
        const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
        QPointer<DocumentDuplicationView> self(this);
        Traits::duplicateList(body()).then(this, [self, ticket](const ZavoResponseDTO<QList<Record>> &reply) {
            // The answer is read only while the view exists, since the view is the context passed
            // along with it.
            const auto created = self ? changeAnswer(reply, self.data()) : std::nullopt;
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            // The gate is finished before refresh, which reads canStart to set the button.
            self->m_run.finish();
            self->refresh();
            // Without a created list the screen stays open with its selection and fields, and no
            // success message appears.
            if (!created)
                return;
            // The notification uses the view as its context, so it is raised before the view
            // closes. The number shown is the count of records in the answer, not the count of
            // ticks.
            DialogHelper::showNotification(self,
                                           QStringLiteral("Duplication réussie"),
                                           ToastKind::success,
                                           duplicationSuccessText(int(created->size()), Traits::documentWord()));
            DialogHelper::close(self);
        });
    }

private:
    // Returns the shared map itself and not a copy, so the headers built with it and the later
    // requests work on one sort per mode.
    std::shared_ptr<SortMap> sortBy() const { return m_invoiced ? m_invoicedSort : m_orderSort; }

    // Builds the columns of a mode on first use and keeps them, because the row builder asks for
    // them at each row. The reference stays valid as long as the view.
    const Columns &columns()
    {
        if (m_invoiced) {
            if (m_invoicedColumns.isEmpty())
                m_invoicedColumns = Traits::invoicedColumns(this);
            return m_invoicedColumns;
        }
        if (m_orderColumns.isEmpty())
            m_orderColumns = Traits::orderColumns(this);
        return m_orderColumns;
    }

    QList<ZavoDataColumn> headerCells()
    {
        return ZavoDataListFunctionHelper::buildColumns<Record>(this, columns(), sortBy(), [this](const QString &) {
            // The clicked header is replaced by the new one after the frame.
            QPointer<DocumentDuplicationView> self(this);
            // The zero timer lets the click handler return to the event loop first; rebuilding at
            // once would replace the header while its own handler is still running.
            QTimer::singleShot(0, this, [self] {
                if (!self)
                    return;
                ZavoDataListFunctionHelper::writeSortMap(self->m_filters, *self->sortBy());
                self->m_list->setConfig(self->configWithColumns());
                self->m_controller->reload();
            });
        });
    }

    // Starts from the list's present configuration, so only the columns change and the callbacks,
    // filters and controller carry over.
    ZavoDataListConfig<Record> configWithColumns()
    {
        ZavoDataListConfig<Record> config = m_list->config();
        config.columns = headerCells();
        return config;
    }

    // Shared by the list and selectAll. An empty optional stands for both a filter that could not
    // be built and an answer that could not be read.
    QFuture<std::optional<ZavoList<Record>>> loadItems(const QVariantMap &map)
    {
        Filter filter;
        try {
            filter = filterFor(map);
        } catch (const std::exception &) {
            // A map that does not decode sends nothing and gives a finished future, so callers
            // treat it like any failed load instead of meeting an exception.
            return QtFuture::makeReadyFuture(std::optional<ZavoList<Record>>());
        }
        // The answer can arrive after the view is gone; the guard then yields null instead of a
        // dangling pointer.
        QPointer<QWidget> guard(this);
        return Traits::search(filter).then([guard](const ZavoResponseDTO<ZavoList<Record>> &envelope) {
            return ApiHelpers::readResponse(envelope, guard.data(), false, true).result();
        });
    }

    ZavoDateFormField *dateField(const char *name)
    {
        auto *field = new ZavoDateFormField(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        field->setFixedWidth(int(Scale::of(this).sw(150)));
        return field;
    }

    QHBoxLayout *buildFirstRow()
    {
        auto *row = new QHBoxLayout;
        // The switch starts on, like m_invoiced, so the first load and the display agree.
        m_invoicedSwitch = new ZavoSwitch(QStringLiteral("Facturées"), true, [this](bool on) { setInvoiced(on); }, this);
        m_invoicedSwitch->setObjectName(QStringLiteral("duplicationInvoiced"));
        row->addWidget(m_invoicedSwitch);
        m_periodLabel = new QLabel(this);
        row->addWidget(m_periodLabel);
        m_from = dateField("duplicationFrom");
        QObject::connect(m_from, &ZavoDateFormField::dateCommitted, this, [this](const std::optional<QDateTime> &date) {
            m_fromDate = date;
            // The end field takes its first allowed day from here; without a start it receives a
            // null QDateTime.
            m_to->setFirstDate(date.value_or(QDateTime()));
        });
        row->addWidget(m_from);
        row->addWidget(new QLabel(QStringLiteral("au"), this));
        m_to = dateField("duplicationTo");
        // A day before the start of the period is refused.
        m_to->setSelectableDayPredicate([this](const QDate &day) { return !m_fromDate || day >= m_fromDate->date(); });
        QObject::connect(m_to, &ZavoDateFormField::dateCommitted, this, [this](const std::optional<QDateTime> &date) {
            // Checks again at commit what the predicate checks per day. With a start on the 10th,
            // the 9th becomes nullopt and its text is cleared, while the 10th is kept, as a period
            // of one day is allowed.
            m_toDate = date && m_fromDate && date->date() < m_fromDate->date() ? std::nullopt : date;
            if (date && !m_toDate)
                m_to->lineEdit()->clear();
        });
        row->addWidget(m_to);
        m_display = new ZavoElevatedButton(QStringLiteral("Afficher"), this);
        m_display->setObjectName(QStringLiteral("duplicationDisplay"));
        QObject::connect(m_display, &ZavoElevatedButton::clicked, this, [this] { onDisplay(); });
        row->addWidget(m_display);
        row->addStretch(1);
        return row;
    }

    QHBoxLayout *buildSecondRow()
    {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Nouv. livraison"), this));
        m_delivery = dateField("duplicationDelivery");
        // Returning a message, even an empty one, marks the field as wrong; nullopt means valid.
        // The message is empty because the error text is hidden below and only the mark is wanted.
        m_delivery->setValidator([](const ZavoDateFormField::Date &date) -> std::optional<QString> {
            if (!date)
                return QString();
            return std::nullopt;
        });
        m_delivery->setShowErrorText(false);
        QObject::connect(m_delivery, &ZavoDateFormField::dateCommitted, this, [this](const std::optional<QDateTime> &date) {
            m_deliveryDate = date;
            // The mark left by a "Dupliquer" without date goes with the date.
            if (m_delivery->hasError())
                m_delivery->validate();
            // Another delivery date makes another request, so the gate is reset as it is for a new
            // selection.
            m_run.reset();
            refresh();
        });
        row->addWidget(m_delivery);
        // refresh sets only the other switch, so the starting value here has to match the default
        // of m_confirmed.
        m_confirmedSwitch = new ZavoSwitch(QStringLiteral("Dupliquer en confirmé"), true, [this](bool on) {
            m_confirmed = on;
            m_run.reset();
            refresh();
        }, this);
        m_confirmedSwitch->setObjectName(QStringLiteral("duplicationConfirmed"));
        row->addWidget(m_confirmedSwitch);
        m_comment = new ZavoTextForm(Traits::commentLabel(), this);
        m_comment->setObjectName(QStringLiteral("duplicationComment"));
        row->addWidget(m_comment, 1);
        m_selectAll = new ZavoElevatedButton(QStringLiteral("Tout cocher"), this);
        m_selectAll->setObjectName(QStringLiteral("duplicationSelectAll"));
        QObject::connect(m_selectAll, &ZavoElevatedButton::clicked, this, [this] { selectAll(); });
        row->addWidget(m_selectAll);
        m_unselectAll = new ZavoElevatedButton(QStringLiteral("Tout décocher"), this);
        m_unselectAll->setObjectName(QStringLiteral("duplicationUnselectAll"));
        QObject::connect(m_unselectAll, &ZavoElevatedButton::clicked, this, [this] { unselectAll(); });
        row->addWidget(m_unselectAll);
        return row;
    }

    // Has to follow each change made to the controller's selection, because the total and the
    // buttons are computed from it and not updated on their own.
    void selectionChanged()
    {
        // Another set of documents: a new duplication may run.
        m_run.reset();
        refresh();
    }

    // Recomputes the mode label, total and button states from the stored state, so it can be
    // called at any time once the constructor has built the widgets.
    void refresh()
    {
        m_invoicedSwitch->setValue(m_invoiced);
        m_periodLabel->setText(m_invoiced ? QStringLiteral("Date facture du") : QStringLiteral("Livraison du"));
        const QList<Record> selected = selection();
        double total = 0;
        // The total excluding tax is what remains after VAT and deposit, with missing amounts
        // counted as 0. A record of 125 with 20 of VAT and 5 of deposit adds 100.
        for (const Record &record : selected)
            total += record.totalAmount.value_or(0) - record.totalAmountVat.value_or(0)
                     - record.totalAmountDeposit.value_or(0);
        m_selectionText->setText(duplicationSelectionText(int(selected.size()), Traits::documentWord(), total));
        m_unselectAll->setEnabled(!selected.isEmpty());
        // A missing delivery date does not disable the button, so that a click can mark the field
        // through onDuplicate.
        m_duplicate->setEnabled(!selected.isEmpty() && m_run.canStart());
    }

    std::unique_ptr<ZavoDataListController<Record>> m_controller;
    // The same map object is held by the list's configuration, so a write here is seen by the
    // list.
    ZavoFilterMap m_filters;
    // Each mode has its own sort, so returning to a mode finds the order last chosen there.
    std::shared_ptr<SortMap> m_invoicedSort;
    std::shared_ptr<SortMap> m_orderSort;
    // Empty until columns is first called in that mode.
    Columns m_invoicedColumns;
    Columns m_orderColumns;
    bool m_invoiced = true;
    bool m_confirmed = true;
    // The period and delivery dates as last committed; requests are built from these and not from
    // the text in the fields.
    std::optional<QDateTime> m_fromDate;
    std::optional<QDateTime> m_toDate;
    std::optional<QDateTime> m_deliveryDate;
    BatchRunGate m_run;

    // Qt's parent tree owns the widgets below; the list alone is deleted by hand, in the
    // destructor.
    ZavoDataList<Record> *m_list = nullptr;
    ZavoSwitch *m_invoicedSwitch = nullptr;
    QLabel *m_periodLabel = nullptr;
    ZavoDateFormField *m_from = nullptr;
    ZavoDateFormField *m_to = nullptr;
    ZavoElevatedButton *m_display = nullptr;
    ZavoDateFormField *m_delivery = nullptr;
    ZavoSwitch *m_confirmedSwitch = nullptr;
    ZavoTextForm *m_comment = nullptr;
    ZavoElevatedButton *m_selectAll = nullptr;
    ZavoElevatedButton *m_unselectAll = nullptr;
    QLabel *m_selectionText = nullptr;
    ZavoElevatedButton *m_duplicate = nullptr;
};

} // namespace zavo
