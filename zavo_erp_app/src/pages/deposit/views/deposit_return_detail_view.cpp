#include "pages/deposit/views/deposit_return_detail_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/selectors/zavo_customer_selector.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "pages/deposit/views/deposit_return_line_edit_view.h"
#include "services/deposit/deposit_service.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// The service operations of each kind of return.
template<DepositReturnType K>
struct DepositReturnOps;

template<>
struct DepositReturnOps<DepositReturnType::sale>
{
    static auto get(qint64 id) { return DepositService::getSaleReturnById(id); }
    static auto create(const DepositSaleReturnCreate &body)
    {
        return DepositService::createSaleReturn(body);
    }
    static auto update(const DepositSaleReturnUpdate &body)
    {
        return DepositService::updateSaleReturn(body);
    }
};

template<>
struct DepositReturnOps<DepositReturnType::arrival>
{
    static auto get(qint64 id) { return DepositService::getArrivalReturnById(id); }
    static auto create(const DepositArrivalReturnCreate &body)
    {
        return DepositService::createArrivalReturn(body);
    }
    static auto update(const DepositArrivalReturnUpdate &body)
    {
        return DepositService::updateArrivalReturn(body);
    }
};

std::optional<QString> depositRemarkOrNull(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

DepositReturnDetailView::DepositReturnDetailView(DepositReturnType kind,
                                                 std::optional<qint64> returnId,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_returnId(returnId)
    , m_status(DepositReturnStatus::draft)
    , m_quantityFormatter(std::make_shared<ZavoNumberTextInputFormatter>(3))
    , m_lineController(std::make_unique<ZavoDataListController<DepositReturnEditorLine>>())
{
    setObjectName(QStringLiteral("DepositReturnDetailView"));
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(new ZavoLoader(this));
    buildForm();
    m_stack->addWidget(m_form);
    if (isNew()) {
        m_stack->setCurrentWidget(m_form);
        refresh();
        QTimer::singleShot(0, this, [this] { focusFirstField(); });
    } else {
        QTimer::singleShot(0, this, [this] { loadReturn(); });
    }
}

DepositReturnDetailView::~DepositReturnDetailView() = default;

QString DepositReturnDetailView::statusLabel(const QString &status)
{
    if (status == DepositReturnStatus::confirmed)
        return QStringLiteral("Confirmé");
    if (status == DepositReturnStatus::cancelled)
        return QStringLiteral("Annulé");
    return QStringLiteral("Brouillon");
}

QList<QPair<QString, QString>> DepositReturnDetailView::statusItems(const QString &current)
{
    const QPair<QString, QString> draft{QStringLiteral("Brouillon"), DepositReturnStatus::draft};
    const QPair<QString, QString> confirmed{QStringLiteral("Confirmé"),
                                            DepositReturnStatus::confirmed};
    const QPair<QString, QString> cancelled{QStringLiteral("Annulé"), DepositReturnStatus::cancelled};
    if (current == DepositReturnStatus::cancelled)
        return {};
    if (current == DepositReturnStatus::confirmed)
        return {confirmed, cancelled};
    return {draft, confirmed, cancelled};
}

// A new return is the stock right's to create, a stored one its to update.
bool DepositReturnDetailView::mayWrite() const
{
    return UserRights::holds(UserRights::kStock,
                             isNew() ? UserRights::Grant::create : UserRights::Grant::update);
}

bool DepositReturnDetailView::canModifyLines() const
{
    if (!mayWrite())
        return false;
    if (isNew())
        return true;
    return m_loaded && !m_invoiced && m_status != DepositReturnStatus::confirmed
           && m_status != DepositReturnStatus::cancelled;
}

bool DepositReturnDetailView::canModifyStatus() const
{
    return mayWrite()
           && (isNew() || (m_loaded && !m_invoiced && m_status != DepositReturnStatus::cancelled));
}

bool DepositReturnDetailView::canSave() const
{
    return mayWrite()
           && (isNew()
               || (m_loaded && !m_invoiced && m_storedStatus != DepositReturnStatus::cancelled));
}

void DepositReturnDetailView::buildForm()
{
    m_form = new QWidget(this);
    const Scale scale = Scale::of(this);
    auto *column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, 0, 0);

    auto *header = new QWidget;
    auto *headerColumn = new QVBoxLayout(header);
    auto *fields = new QHBoxLayout;
    m_partnerSlot = new QVBoxLayout;
    fields->addLayout(m_partnerSlot, 1);
    m_date = new ZavoDateFormField(header);
    m_date->setObjectName(QStringLiteral("returnDate"));
    m_date->setLabel(QStringLiteral("Date de retour"));
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    connect(m_date, &ZavoDateFormField::dateCommitted, this,
            [this](const std::optional<QDateTime> &date) { m_dateValue = date; });
    fields->addWidget(m_date, 1);
    m_statusField = new ZavoDropdownButtonFormField(QStringLiteral("Statut"), {}, m_status,
                                                    [this](const QVariant &value) {
                                                        chooseStatus(value.toString());
                                                    },
                                                    header);
    m_statusField->setObjectName(QStringLiteral("returnStatus"));
    m_statusField->setVisible(!isNew());
    fields->addWidget(m_statusField, 1);
    headerColumn->addLayout(fields);
    m_remark = new QPlainTextEdit(header);
    m_remark->setObjectName(QStringLiteral("returnRemark"));
    m_remark->setPlaceholderText(QStringLiteral("Remarque"));
    m_remark->setFixedHeight(int(scale.sh(30) * 2 + 12));
    // Tab goes on to the next control, as in every other field.
    m_remark->setTabChangesFocus(true);
    headerColumn->addWidget(new QLabel(QStringLiteral("Remarque"), header));
    headerColumn->addWidget(m_remark);
    column->addWidget(new ZavoCard(header));

    auto *linesBox = new QWidget;
    m_linesSlot = new QVBoxLayout(linesBox);
    m_linesSlot->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ZavoCard(linesBox), 1);

    auto *bottom = new QHBoxLayout;
    m_note = new QLabel(m_form);
    m_note->setObjectName(QStringLiteral("returnNote"));
    m_note->setStyleSheet(QStringLiteral("color: #DC2626;"));
    m_note->hide();
    m_save = new ZavoElevatedButton(isNew() ? QStringLiteral("Créer") : QStringLiteral("Enregistrer"),
                                    m_form);
    m_save->setObjectName(QStringLiteral("returnSave"));
    connect(m_save, &ZavoElevatedButton::clicked, this, [this] { save(); });
    m_save->setVisible(mayWrite());
    bottom->addWidget(m_note, 1);
    bottom->addWidget(m_save);
    column->addLayout(bottom);
    setPartnerField(std::nullopt, true);
}

// What is typed once the editor shows goes to its first field that takes it,
// unless the user has already gone somewhere in it.
void DepositReturnDetailView::focusFirstField()
{
    const QWidget *focused = QApplication::focusWidget();
    if (focused && m_form->isAncestorOf(focused))
        return;
    for (QWidget *field : {m_partnerField, static_cast<QWidget *>(m_date),
                           static_cast<QWidget *>(m_remark), static_cast<QWidget *>(m_statusField),
                           static_cast<QWidget *>(m_save)})
        if (field && field->isEnabled() && field->isVisibleTo(this)) {
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
}

// A stored return's third party is shown read-only: it cannot change.
void DepositReturnDetailView::setPartnerField(std::optional<qint64> initialId, bool enabled)
{
    delete m_partnerField;
    auto chosen = [this](qint64 id, bool has) {
        if (isNew())
            m_partnerId = has ? std::optional<qint64>(id) : std::nullopt;
    };
    if (m_kind == DepositReturnType::sale) {
        CustomerSelectorOptions options;
        options.initialCustomerId = initialId;
        options.enabled = enabled;
        m_partnerField = new ZavoCustomerSelector(
            options,
            [chosen](const std::optional<Customer> &c) { chosen(c ? c->id : 0, bool(c)); },
            m_form);
    } else {
        SupplierSelectorOptions options;
        options.initialSupplierId = initialId;
        options.enabled = enabled;
        m_partnerField = new ZavoSupplierSelector(
            options,
            [chosen](const std::optional<Supplier> &s) { chosen(s ? s->id : 0, bool(s)); },
            m_form);
    }
    m_partnerField->setObjectName(QStringLiteral("returnPartner"));
    m_partnerSlot->addWidget(m_partnerField);
    // Made after the other fields, it still comes first in Tab's order.
    QWidget::setTabOrder(m_partnerField, m_date);
}

void DepositReturnDetailView::loadReturn()
{
    if (m_kind == DepositReturnType::sale)
        loadReturnOf<DepositReturnType::sale>();
    else
        loadReturnOf<DepositReturnType::arrival>();
}

template<DepositReturnType K>
void DepositReturnDetailView::loadReturnOf()
{
    QPointer<DepositReturnDetailView> self(this);
    DepositReturnOps<K>::get(*m_returnId).then(
        this, [self](const ZavoResponseDTO<DepositReturnOf<K>> &reply) {
            if (!self)
                return;
            if (const auto stored = ApiHelpers::readResponse(reply, self.data(), false, true).result())
                self->apply(*stored);
            else
                self->loadFailed();
        });
}

template<DepositReturnType K>
void DepositReturnDetailView::apply(const DepositReturnOf<K> &stored)
{
    m_loaded = true;
    m_loadedId = stored.id;
    m_invoiced = stored.invoiceId.has_value();
    m_storedStatus = stored.status;
    m_status = stored.status;
    m_partnerId = stored.partnerId;
    m_dateValue = stored.date ? std::optional<QDateTime>(stored.date->toQDateTime()) : std::nullopt;
    m_date->setValue(m_dateValue);
    m_remark->setPlainText(stored.remark.value_or(QString()));
    m_lines.clear();
    if (stored.lines)
        for (const auto &line : *stored.lines)
            m_lines.append(DepositReturnEditorLine::fromLine(line));
    m_storedLines = m_lines;
    setPartnerField(stored.partnerId, false);
    if (m_invoiced) {
        m_note->setText(QStringLiteral("Retour facturé : il ne peut plus être modifié."));
        m_note->show();
    }
    m_stack->setCurrentWidget(m_form);
    refresh();
    focusFirstField();
    emit loaded();
}

// Without the stored return the editor holds only its defaults: nothing may be saved.
void DepositReturnDetailView::loadFailed()
{
    m_note->setText(QStringLiteral("Le retour n'a pas pu être lu : rien ne peut être enregistré."));
    m_note->show();
    m_stack->setCurrentWidget(m_form);
    refresh();
    emit loaded();
}

void DepositReturnDetailView::chooseStatus(const QString &status)
{
    if (!canModifyStatus() || status.isEmpty() || status == m_status)
        return;
    m_status = status;
    refresh();
}

void DepositReturnDetailView::refresh()
{
    QList<DropdownEntry> entries;
    for (const auto &[label, code] : statusItems(m_status))
        entries.append(DropdownEntry{code, label});
    if (entries.isEmpty())
        entries.append(DropdownEntry{m_status, statusLabel(m_status)});
    m_statusField->button()->setEntries(entries);
    m_statusField->button()->setValue(m_status);
    m_statusField->setEnabled(canModifyStatus());
    m_statusField->setVisible(!isNew());
    m_save->setEnabled(canSave());
    const bool editable = !isNew() && !m_loaded ? false : canSave();
    m_date->setEnabled(editable);
    m_remark->setReadOnly(!editable);
    if (!m_lineList || m_linesLocked != !canModifyLines())
        rebuildLineList();
    else
        m_lineController->reload();
}

void DepositReturnDetailView::rebuildLineList()
{
    m_linesLocked = !canModifyLines();
    delete m_lineList;
    ZavoDataListConfig<DepositReturnEditorLine> config;
    config.showHeader = !m_linesLocked;
    config.showSearch = false;
    config.showActions = !m_linesLocked;
    config.showCheckbox = false;
    config.showPaginator = false;
    if (!m_linesLocked) {
        auto *add = new ZavoElevatedButton(QStringLiteral("Ajouter"));
        add->setObjectName(QStringLiteral("returnLineAdd"));
        add->setIcon(kitIcon(KitIcon::add, Qt::white));
        connect(add, &ZavoElevatedButton::clicked, this, [this] { addOrEditLine(std::nullopt); });
        config.trailing = add;
    }
    auto column = [](const QString &label, ZavoColumnSize size) {
        ZavoDataColumn c;
        c.label = label;
        c.size = size;
        return c;
    };
    config.columns = {column(QStringLiteral("Produit consigne"), ZavoColumnSize::large),
                      column(QStringLiteral("Quantité"), ZavoColumnSize::small),
                      column(QStringLiteral("Prix unitaire"), ZavoColumnSize::small)};
    config.filters = makeFilterMap(-1, {{QStringLiteral("_Page"), 1},
                                        {QStringLiteral("search"), QString()}});
    config.loadItems = [this](ZavoFilterMap) {
        ZavoList<DepositReturnEditorLine> page;
        page.dataList = m_lines;
        page.totalListCount = m_lines.size();
        return QtFuture::makeReadyFuture(std::optional(page));
    };
    config.rowBuilder = [](const SelectionItem<DepositReturnEditorLine> &item, int) {
        ZavoDataRow row;
        row.row.cells = {ZavoDataCell(depositReturnProductText(item.item)),
                         ZavoDataCell(depositReturnQuantityText(item.item.quantity)),
                         ZavoDataCell(depositReturnPriceText(item.item.unitPrice))};
        return row;
    };
    config.onEdit = [this](const DepositReturnEditorLine &line, int) { addOrEditLine(line); };
    if (!m_linesLocked) {
        config.onDoubleTap = config.onEdit;
    }
    config.onDelete = [this](const DepositReturnEditorLine &line, int) { removeLine(line); };
    config.controller = m_lineController.get();
    m_lineList = new ZavoDataList<DepositReturnEditorLine>(config);
    m_lineList->setObjectName(QStringLiteral("returnLines"));
    m_linesSlot->addWidget(m_lineList);
}

void DepositReturnDetailView::addOrEditLine(const std::optional<DepositReturnEditorLine> &line)
{
    if (!canModifyLines())
        return;
    auto *view = new DepositReturnLineEditView(line, m_quantityFormatter);
    auto *header = new ZavoDialogModalHeader(line ? QStringLiteral("Modifier la ligne")
                                                  : QStringLiteral("Ajouter une ligne"));
    QPointer<DepositReturnDetailView> self(this);
    CustomDialogOptions options;
    options.initialFocus = view->depositField();
    DialogHelper::custom<DepositReturnEditorLine>(this, header, view, options)
        .then(this, [self, line](std::optional<DepositReturnEditorLine> made) {
            if (self && made)
                self->putLine(line, *made);
        });
}

// An edited line takes its place; a new one goes to the end.
void DepositReturnDetailView::putLine(const std::optional<DepositReturnEditorLine> &edited,
                                      const DepositReturnEditorLine &line)
{
    if (!edited) {
        m_lines.append(line);
    } else {
        const qsizetype at = m_lines.indexOf(*edited);
        if (at < 0)
            return;
        m_lines[at] = line;
    }
    m_lineController->reload();
}

void DepositReturnDetailView::removeLine(const DepositReturnEditorLine &line)
{
    const qsizetype at = m_lines.indexOf(line);
    if (at >= 0)
        m_lines.removeAt(at);
    m_lineController->reload();
}

template<DepositReturnType K>
DepositReturnCreateOf<K> DepositReturnDetailView::createBody() const
{
    DepositReturnCreateOf<K> body;
    body.partnerId = m_partnerId.value_or(0);
    if (m_dateValue)
        body.date = ZavoDateTime::fromQDateTime(*m_dateValue);
    body.remark = depositRemarkOrNull(m_remark->toPlainText());
    for (const DepositReturnEditorLine &line : m_lines)
        body.lines.append(DepositReturnLineCreate{line.depositProductId, line.quantity, line.unitPrice});
    return body;
}

template<DepositReturnType K>
DepositReturnUpdateOf<K> DepositReturnDetailView::updateBody() const
{
    DepositReturnUpdateOf<K> body;
    body.returnId = m_loadedId.value_or(m_returnId.value_or(0));
    body.status = m_status.isEmpty() ? DepositReturnStatus::draft : m_status;
    if (m_dateValue)
        body.date = ZavoDateTime::fromQDateTime(*m_dateValue);
    body.remark = depositRemarkOrNull(m_remark->toPlainText());
    for (const DepositReturnEditorLine &line : m_lines)
        body.lines.append(DepositReturnLineUpdate{line.lineId.value_or(0), line.depositProductId,
                                                  line.quantity, line.unitPrice});
    return body;
}

template DepositSaleReturnCreate DepositReturnDetailView::createBody<DepositReturnType::sale>() const;
template DepositArrivalReturnCreate
DepositReturnDetailView::createBody<DepositReturnType::arrival>() const;
template DepositSaleReturnUpdate DepositReturnDetailView::updateBody<DepositReturnType::sale>() const;
template DepositArrivalReturnUpdate
DepositReturnDetailView::updateBody<DepositReturnType::arrival>() const;

void DepositReturnDetailView::save()
{
    if (!canSave())
        return;
    // A return without a line returns nothing: it is not stored empty (a
    // cancellation aside, which keeps what the return held).
    if (m_lines.isEmpty() && m_status != QLatin1String("CANCELLED")) {
        showError(tx("Please add at least one line to the return.",
                     "Veuillez ajouter au moins une ligne au retour."));
        emit saveFinished(false);
        return;
    }
    // An undated return falls out of every dated search, the billing of a
    // period's returns among them: the date is asked, where it is typed.
    if (!m_dateValue && m_status != QLatin1String("CANCELLED")) {
        showError(tx("Please enter the date of the return.", "Veuillez saisir la date du retour."));
        m_date->setFocus(Qt::OtherFocusReason);
        emit saveFinished(false);
        return;
    }
    if (isNew())
        onCreate();
    else
        onUpdate();
}

void DepositReturnDetailView::showError(const QString &message)
{
    DialogHelper::showNotification(this, message, ToastKind::warning);
}

void DepositReturnDetailView::onCreate()
{
    if (!m_partnerId) {
        showError(m_kind == DepositReturnType::sale
                      ? QStringLiteral("Veuillez sélectionner un client.")
                      : QStringLiteral("Veuillez sélectionner un fournisseur."));
        emit saveFinished(false);
        return;
    }
    m_save->setEnabled(false);
    if (m_kind == DepositReturnType::sale)
        send<DepositReturnType::sale>(true);
    else
        send<DepositReturnType::arrival>(true);
}

void DepositReturnDetailView::onUpdate()
{
    m_save->setEnabled(false);
    if (m_kind == DepositReturnType::sale)
        send<DepositReturnType::sale>(false);
    else
        send<DepositReturnType::arrival>(false);
}

template<DepositReturnType K>
void DepositReturnDetailView::send(bool create)
{
    QPointer<DepositReturnDetailView> self(this);
    auto reply = create ? DepositReturnOps<K>::create(createBody<K>())
                        : DepositReturnOps<K>::update(updateBody<K>());
    // Leaving meanwhile waits for the answer: a stored return closes the
    // dialog as saved, a refusal is told before the question.
    TypedDataGuard::holdUntilAnswered(
        this, reply.then(this, [self](const ZavoResponseDTO<DepositReturnOf<K>> &answer) {
            if (self)
                self->finishSave(changeAnswer(answer, self.data()));
        }));
}

template<class R>
void DepositReturnDetailView::finishSave(const std::optional<R> &saved)
{
    m_save->setEnabled(canSave());
    emit saveFinished(saved.has_value());
    if (saved)
        DialogHelper::closeWith(this, *saved);
}

} // namespace zavo

#include "moc_deposit_return_detail_view.cpp"
