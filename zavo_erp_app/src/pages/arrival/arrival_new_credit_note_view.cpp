#include "pages/arrival/arrival_new_credit_note_view.h"

#include "components/data_list/columns/arrival_detail_columns.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "models/json/codec.h"
#include "pages/document_editor/credit_note_form.h"
#include "pages/document_editor/credit_note_form_flow.h"
#include "services/arrival/arrival_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zavo {

namespace arrival_credit_note {

// A scope tile: bold title over a faded subtitle; the chosen one is outlined.
QPushButton *scopeTile(const QString &title, const QString &subtitle, QWidget *parent)
{
    auto *tile = new QPushButton(title + QLatin1Char('\n') + subtitle, parent);
    tile->setCheckable(true);
    tile->setMinimumHeight(int(Scale::of(parent).sh(56)));
    const QString primary = ZavoTheme::current().primary.name();
    tile->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px; border: 1px solid "
                                       "palette(mid); border-radius: 6px; }"
                                       "QPushButton:checked { border: 2px solid %1; font-weight: bold; }")
                            .arg(primary));
    return tile;
}

} // namespace arrival_credit_note

ArrivalNewCreditNoteView::ArrivalNewCreditNoteView(std::optional<qint64> sourceDocumentId, QWidget *parent)
    : QWidget(parent)
    , m_sourceId(sourceDocumentId)
    , m_lineController(std::make_unique<ZavoDataListController<ArrivalDetail>>())
{
    setObjectName(QStringLiteral("arrivalNewCreditNoteView"));
    const Scale scale = Scale::of(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages);

    auto *page = new QWidget(m_pages);
    auto *sides = new QHBoxLayout(page);
    sides->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget(page);
    content->setFixedWidth(int(scale.sw(420)));
    sides->addWidget(content);
    auto *form = new QVBoxLayout(content);
    const int margin = int(scale.sf(18));
    form->setContentsMargins(margin, margin, margin, margin);
    form->setSpacing(int(scale.sh(12)));

    m_supplier = new ZavoSupplierSelector(SupplierSelectorOptions{.showLabel = true},
                                          [this](const std::optional<Supplier> &supplier) {
                                              setSupplierId(supplier ? std::optional(supplier->id)
                                                                     : std::nullopt);
                                          },
                                          content);
    m_supplier->setObjectName(QStringLiteral("creditNoteSupplier"));
    form->addWidget(m_supplier);
    m_supplier->setVisible(!fromDocument());

    addFields(content, form, this);
    if (fromDocument())
        form->addWidget(buildScopeToggle(content));

    addFormButtons(
        content, form, this, [this] { DialogHelper::close(this); }, [this] { onConfirm(); });
    if (fromDocument()) {
        m_rightPanel = new QWidget(page);
        auto *right = new QHBoxLayout(m_rightPanel);
        right->setContentsMargins(0, 0, 0, 0);
        auto *divider = new QFrame(m_rightPanel);
        divider->setFrameShape(QFrame::VLine);
        right->addWidget(divider);
        m_rightPanel->setFixedSize(int(scale.sw(900)), int(scale.sh(420)));
        sides->addWidget(m_rightPanel);
        m_rightPanel->hide();
    }
    m_pages->addWidget(page);
    m_pages->addWidget(new ZavoLoader(m_pages));
    refresh();
}

ArrivalNewCreditNoteView::~ArrivalNewCreditNoteView()
{
    // The list goes before its controller.
    delete m_lines;
}

QFuture<void> ArrivalNewCreditNoteView::showFromDocument(QWidget *context, qint64 documentId)
{
    return credit_note_form::showFromDocument(context, new ArrivalNewCreditNoteView(documentId));
}

QFuture<std::optional<ArrivalHeader>> ArrivalNewCreditNoteView::show(QWidget *context)
{
    return credit_note_form::showBlank<ArrivalHeader>(context, new ArrivalNewCreditNoteView());
}

bool ArrivalNewCreditNoteView::canConfirm() const
{
    if (!m_reasonItem || !m_creditDate)
        return false;
    if (!fromDocument())
        return m_supplierId.has_value();
    return !m_partial || !tickedLineIds().isEmpty();
}

QWidget *ArrivalNewCreditNoteView::buildScopeToggle(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *total = arrival_credit_note::scopeTile(QStringLiteral("Avoir total"),
                                                 QStringLiteral("Tous les articles"),
                                                 row);
    total->setObjectName(QStringLiteral("creditNoteTotalScope"));
    auto *partial = arrival_credit_note::scopeTile(QStringLiteral("Avoir partiel"),
                                                   QStringLiteral("Sélection d'articles"),
                                                   row);
    partial->setObjectName(QStringLiteral("creditNotePartialScope"));
    auto *group = new QButtonGroup(row);
    group->addButton(total);
    group->addButton(partial);
    total->setChecked(true);
    connect(total, &QPushButton::clicked, this, [this] { setPartial(false); });
    connect(partial, &QPushButton::clicked, this, [this] { setPartial(true); });
    layout->addWidget(total);
    layout->addWidget(partial);
    m_totalScope = total;
    m_partialScope = partial;
    return row;
}

void ArrivalNewCreditNoteView::setPartial(bool partial)
{
    if (!fromDocument())
        return;
    m_partial = partial;
    static_cast<QPushButton *>(partial ? m_partialScope : m_totalScope)->setChecked(true);
    if (partial && !m_lines)
        buildLineList();
    m_rightPanel->setVisible(partial);
    adjustSize();
    refresh();
}

void ArrivalNewCreditNoteView::buildLineList()
{
    m_lineColumns = {ArrivalDetailColumns::code(),
                     ArrivalDetailColumns::label1(),
                     ArrivalDetailColumns::lot(),
                     ArrivalDetailColumns::supplierLot(),
                     ArrivalDetailColumns::quantity(),
                     ArrivalDetailColumns::buyUnit(this),
                     ArrivalDetailColumns::netPrice(),
                     ArrivalDetailColumns::total()};
    ArrivalDetailFilter filter;
    filter.page = 1;
    filter.take = -1;
    ZavoDataListConfig<ArrivalDetail> config;
    config.showHeader = true;
    config.showCheckbox = true;
    config.showFooter = false;
    config.showPaginator = false;
    config.keyboardNavigation = true;
    config.filters = std::make_shared<QVariantMap>(encodeFilterMap(filter));
    config.columns = ZavoDataListFunctionHelper::buildColumns<ArrivalDetail>(this, m_lineColumns);
    config.rowBuilder = [this](const SelectionItem<ArrivalDetail> &item, int) {
        return ZavoDataListFunctionHelper::buildRow(this, item, m_lineColumns);
    };
    const qint64 source = *m_sourceId;
    QPointer<ArrivalNewCreditNoteView> self(this);
    config.loadItems = [self, source](ZavoFilterMap map) {
        ArrivalDetailFilter request;
        try {
            request = decodeFilterMap<ArrivalDetailFilter>(map ? *map : QVariantMap());
        } catch (const json::DecodeError &) {
            request.page = 1;
            request.take = -1;
        }
        return ArrivalService::getArrivalDetails(source, request)
            .then(self.data(), [self](const ZavoResponseDTO<ZavoList<ArrivalDetail>> &reply) {
                return ApiHelpers::readResponse(reply, self.data(), false, true).result();
            });
    };
    // "Valider" follows the ticks.
    config.onSelectionChanged = [this](const ArrivalDetail &, int, std::optional<bool>) { refresh(); };
    config.onSelectAll = [this](bool) { refresh(); };
    config.controller = m_lineController.get();
    m_lines = new ZavoDataList<ArrivalDetail>(std::move(config), m_rightPanel);
    m_lines->setObjectName(QStringLiteral("creditNoteLines"));
    m_rightPanel->layout()->addWidget(m_lines);
}

QList<qint64> ArrivalNewCreditNoteView::tickedLineIds() const
{
    QList<qint64> ids;
    if (const auto ticked = m_lineController->getSelectedItems())
        for (const ArrivalDetail &line : *ticked)
            ids << line.id;
    return ids;
}

ArrivalNewCreditNoteFromSale ArrivalNewCreditNoteView::fromDocumentBody() const
{
    // The whole document unless the lines were chosen; ticks left behind in
    // the list do not count once the scope is back to total.
    return fromDocumentRequest<ArrivalNewCreditNoteFromSale>(m_sourceId.value_or(0),
                                                             m_partial
                                                                 ? std::optional(tickedLineIds())
                                                                 : std::nullopt);
}

void ArrivalNewCreditNoteView::confirmFromDocument()
{
    m_sending = true;
    refresh();
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<ArrivalNewCreditNoteView> self(this);
    ArrivalService::newCreditNoteFromArrival(fromDocumentBody())
        .then(this, [self, ticket](const ZavoResponseDTO<ArrivalHeader> &reply) {
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            const auto created = changeMade(reply, self.data()) ? reply.response : std::nullopt;
            if (!credit_note_form::closeAfterCreation(self.data(),
                                                      created ? std::optional(created->header)
                                                              : std::nullopt))
                self->formBack();
        });
}

ArrivalCreditNoteCreate ArrivalNewCreditNoteView::body() const
{
    return blankRequest<&ArrivalCreditNoteCreate::supplierId, ArrivalCreditNoteCreate>(m_supplierId);
}

void ArrivalNewCreditNoteView::setSupplierId(std::optional<qint64> id)
{
    m_supplierId = id;
    refresh();
}

void ArrivalNewCreditNoteView::refresh()
{
    if (m_confirm)
        m_confirm->setEnabled(canConfirm() && !m_sending);
}

void ArrivalNewCreditNoteView::onConfirm()
{
    if (!canConfirm() || m_sending)
        return;
    if (fromDocument()) {
        confirmFromDocument();
        return;
    }
    m_sending = true;
    m_pages->setCurrentIndex(1);
    QPointer<ArrivalNewCreditNoteView> self(this);
    credit_note_form::closeWithCreated(this, ArrivalService::newCreditNote(body()), [self] {
        if (self)
            self->formBack();
    });
}

// A refused creation gives the form back as it was filled, to send again.
void ArrivalNewCreditNoteView::formBack()
{
    m_sending = false;
    m_pages->setCurrentIndex(0);
    refresh();
}

} // namespace zavo

#include "moc_arrival_new_credit_note_view.cpp"
