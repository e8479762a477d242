/*
 * Shows supplier and client deposit returns side by side, each in a card with its own list and
 * controller. One set of templates, keyed on DepositReturnType, builds both cards and opens and
 * deletes their returns; DepositReturnListTexts supplies the wording and service calls that
 * differ. A card's actions carry its own controller along, so only the list concerned is reloaded.
 * Both cards share m_deletion, so Escape takes account of a deletion started in either one. The
 * public open and delete methods pick the matching type and controller.
 */
#include "pages/deposit/deposit_return_list_page.h"

#include "components/data_list/columns/list_cells.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "models/json/json_fwd.h"
#include "pages/deposit/views/deposit_return_detail_view.h"
#include "services/deposit/deposit_service.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Declared without a body on purpose of use: only the specialisations below can be used, and any
// other type fails to compile. Each must offer the same names, because the page templates call
// them blindly.
template<DepositReturnType K>
struct DepositReturnListTexts;

template<>
struct DepositReturnListTexts<DepositReturnType::sale>
{
    static QString title() { return QStringLiteral("Retours clients"); }
    static QString partner() { return QStringLiteral("Client"); }
    static QString newTitle() { return QStringLiteral("Nouveau retour client"); }
    // Ends with a blank because the return's code is appended: "R12" gives "Retour client R12".
    static QString openTitle() { return QStringLiteral("Retour client "); }
    // Lower case and with its article, as it lands in the middle of the deletion question.
    static QString deleteQuestion() { return QStringLiteral("le retour client"); }
    // Starts the object names of the card's widgets, as in "saleReturnList", which keeps the two
    // cards' widgets apart.
    static QString prefix() { return QStringLiteral("sale"); }
    // The return type is deduced, so each specialisation can hand back the future of its own kind
    // of return.
    static auto search(const DepositSaleReturnFilters &filter)
    {
        return DepositService::searchSaleReturn(filter);
    }
    static auto remove(qint64 id) { return DepositService::deleteSaleReturn(id); }
};

template<>
struct DepositReturnListTexts<DepositReturnType::arrival>
{
    static QString title() { return QStringLiteral("Retours fournisseurs"); }
    static QString partner() { return QStringLiteral("Fournisseur"); }
    static QString newTitle() { return QStringLiteral("Nouveau retour fournisseur"); }
    static QString openTitle() { return QStringLiteral("Retour fournisseur "); }
    static QString deleteQuestion() { return QStringLiteral("le retour fournisseur"); }
    static QString prefix() { return QStringLiteral("arrival"); }
    // Takes the arrival filters where the sale version takes its own; loadItems picks the fitting
    // type from K.
    static auto search(const DepositArrivalReturnFilters &filter)
    {
        return DepositService::searchArrivalReturn(filter);
    }
    static auto remove(qint64 id) { return DepositService::deleteArrivalReturn(id); }
};

ZavoCellChip depositInvoicedChip(bool invoiced)
{
    ZavoCellChip chip;
    chip.text = invoiced ? QStringLiteral("Oui") : QStringLiteral("Non");
    QColor colour(invoiced ? 0xFF00B243 : 0xFFE40F0F);
    // QColor built from a number ignores the alpha in it and is opaque, so the transparency has to
    // be set afterwards. Only the background fades to 20%; the text stays solid white.
    colour.setAlphaF(0.2);
    chip.color = colour;
    chip.style = ZavoChipStyle::flat;
    chip.textColor = QColor(Qt::white);
    return chip;
}

} // namespace

DepositReturnListPage::DepositReturnListPage(QWidget *parent)
    : QWidget(parent)
    , m_saleController(std::make_unique<ZavoDataListController<DepositSaleReturn>>())
    , m_arrivalController(std::make_unique<ZavoDataListController<DepositArrivalReturn>>())
{
    setObjectName(QStringLiteral("DepositReturnListPage"));
    setFocusPolicy(Qt::StrongFocus);
    m_deletion.guardWaysOut(this);
    auto *row = new QHBoxLayout(this);
    // Each call fills its list member through the reference it is given. The equal stretch of 1
    // gives both cards the same share of the width.
    row->addWidget(buildCard<DepositReturnType::arrival>(m_arrivalList, *m_arrivalController), 1);
    row->addWidget(buildCard<DepositReturnType::sale>(m_saleList, *m_saleController), 1);
    setFocus();
}

DepositReturnListPage::~DepositReturnListPage() = default;

// A missing date shows as a dash instead of an empty cell.
QString DepositReturnListPage::formatDate(const std::optional<ZavoDateTime> &date)
{
    return date ? list_cells::slashDate(*date) : QStringLiteral("–");
}

// Builds one card: title, buttons and list. The new list is written back through the pointer
// reference, and the controller must outlive the card's callbacks, which keep its address; the
// page owns both controllers for that reason.
template<DepositReturnType K>
QWidget *DepositReturnListPage::buildCard(ZavoDataList<DepositReturnOf<K>> *&list,
                                          ZavoDataListController<DepositReturnOf<K>> &controller)
{
    using Texts = DepositReturnListTexts<K>;
    using Return = DepositReturnOf<K>;
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel(Texts::title(), box);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    auto *history = new ZavoElevatedButton(QString(), box);
    history->setObjectName(Texts::prefix() + QStringLiteral("ReturnHistory"));
    history->setIcon(kitIcon(KitIcon::clock, Qt::white));
    history->setToolTip(tx("Deposit history", "Historique des consignes"));
    connect(history, &ZavoElevatedButton::clicked, this, [this] { showHistory(K); });
    auto *add = new ZavoElevatedButton(QStringLiteral("Ajouter"), box);
    add->setObjectName(Texts::prefix() + QStringLiteral("ReturnAdd"));
    add->setIcon(kitIcon(KitIcon::add, Qt::white));
    auto *controllerPtr = &controller;
    connect(add, &ZavoElevatedButton::clicked, this, [this, controllerPtr] {
        openReturn<K>(std::nullopt, QString(), *controllerPtr);
    });
    titleRow->addWidget(title, 1);
    titleRow->addWidget(history);
    titleRow->addWidget(add);
    // Follows addWidget, when the button already has its parent, and hides it from users who may
    // not create stock records.
    add->setVisible(UserRights::holds(UserRights::kStock, UserRights::Grant::create));
    column->addLayout(titleRow);

    ZavoDataListConfig<Return> config;
    config.showHeader = true;
    config.showSearch = true;
    config.showActions = true;
    config.showCheckbox = false;
    auto plain = [](const QString &label, ZavoColumnSize size) {
        ZavoDataColumn c;
        c.label = label;
        c.size = size;
        return c;
    };
    ZavoDataColumn number = plain(QStringLiteral("N°"), ZavoColumnSize::small);
    number.fixedWidth = 150;
    // The order must match the cells set in rowBuilder: number, partner, date, status, invoiced.
    config.columns = {number, plain(Texts::partner(), ZavoColumnSize::large),
                      plain(QStringLiteral("Date"), ZavoColumnSize::small),
                      plain(QStringLiteral("Statut"), ZavoColumnSize::small),
                      plain(QStringLiteral("Facturé"), ZavoColumnSize::small)};
    config.filters = makeFilterMap(10, {{QStringLiteral("_Page"), 1},
                                        {QStringLiteral("search"), QString()}});
    QPointer<DepositReturnListPage> self(this);
    config.loadItems = [self](ZavoFilterMap filters) {
        DepositReturnFiltersOf<K> filter;
        try {
            // If decoding throws, the filter stays as constructed and the search runs with those
            // defaults.
            filter = decodeFilterMap<DepositReturnFiltersOf<K>>(*filters);
        } catch (const json::DecodeError &) {
        }
        // The reply comes later, so the filter values are copied now: the page handed back then
        // belongs to the question asked, even if the shared map has changed since.
        const QVariantMap asked = *filters;
        return Texts::search(filter).then(
            self.data(), [self, asked](const ZavoResponseDTO<ZavoList<Return>> &envelope) {
                const auto all = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
                // The page is cut here from the list received, using the filters asked for. A
                // failed read passes on as nullopt instead of an empty page.
                return all ? std::optional(pageOf(*all, asked)) : std::nullopt;
            });
    };
    config.rowBuilder = [](const SelectionItem<Return> &item, int) {
        ZavoDataCell code(item.item.code);
        code.bold = true;
        ZavoDataCell invoiced;
        // There is no separate flag: a return counts as invoiced as soon as it has an invoice id.
        invoiced.chip = depositInvoicedChip(item.item.invoiceId.has_value());
        ZavoDataRow row;
        row.row.cells = {code, ZavoDataCell(item.item.partnerCode),
                         ZavoDataCell(formatDate(item.item.date)),
                         ZavoDataCell(DepositReturnDetailView::statusLabel(item.item.status)),
                         invoiced};
        return row;
    };
    config.onEdit = [this, controllerPtr](const Return &stored, int) {
        openReturn<K>(stored.id, stored.code, *controllerPtr);
    };
    config.onDelete = [this, controllerPtr](const Return &stored, int) {
        deleteReturn<K>(stored, *controllerPtr);
    };
    // A double click opens the return for every reader, read-only without the right.
    config.onDoubleTap = config.onEdit;
    // Called once the callbacks are set. The double click was copied from the edit callback first
    // and so keeps its own.
    UserRights::limitRowActions(config, UserRights::kStock);
    config.onEscape = [this] { m_deletion.popWhenAnswered(this); };
    config.controller = &controller;
    list = new ZavoDataList<Return>(config, box);
    list->setObjectName(Texts::prefix() + QStringLiteral("ReturnList"));
    column->addWidget(list, 1);
    return new ZavoCard(box, this);
}

// Opens a new return when the id is empty and a stored one otherwise; the code serves only for the
// stored one's title.
template<DepositReturnType K>
void DepositReturnListPage::openReturn(std::optional<qint64> id, const QString &code,
                                       ZavoDataListController<DepositReturnOf<K>> &controller)
{
    using Texts = DepositReturnListTexts<K>;
    auto *editor = new DepositReturnDetailView(K, id);
    auto *header = new ZavoDialogModalHeader(id ? Texts::openTitle() + code : Texts::newTitle());
    const Scale scale = Scale::of(this);
    // The margins leave 250 scaled units at each side and 100 above and below, and the editor is
    // fixed to the resulting size.
    const QSizeF size = ZavoTheme::getModalContentSize(
        scale, QMarginsF(scale.sw(250), scale.sh(100), scale.sw(250), scale.sh(100)));
    editor->setFixedSize(size.toSize());
    auto *controllerPtr = &controller;
    QPointer<DepositReturnListPage> self(this);
    CustomDialogOptions options;
    // A new return opens on its third party, first in Tab's order; a stored
    // one focuses its first open field once it is read.
    options.initialFocus = editor->isNew() ? editor->partnerField() : nullptr;
    DialogHelper::customDialog(this, header, editor, options).then(this, [self, controllerPtr](std::optional<QVariant>) {
        // The controller belongs to the page, so its pointer may be used only while the page is
        // alive. The reload runs whatever the dialog answered.
        if (self)
            controllerPtr->reload();
    });
}

template<DepositReturnType K>
void DepositReturnListPage::deleteReturn(const DepositReturnOf<K> &stored,
                                         ZavoDataListController<DepositReturnOf<K>> &controller)
{
    using Texts = DepositReturnListTexts<K>;
    // Copied out of the row's object, as the request is sent only after the question is answered.
    const qint64 id = stored.id;
    auto *controllerPtr = &controller;
    m_deletion.confirmThenSend(this,
                               QStringLiteral("Êtes-vous sûr(e) de vouloir supprimer %1 « %2 » ?")
                                   .arg(Texts::deleteQuestion(), stored.code),
                               QStringLiteral("Suppression"),
                               [this, id, controllerPtr] {
                                   return Texts::remove(id)
                                       .then(this,
                                             [this,
                                              controllerPtr](const ZavoResponseDTO<bool> &reply) {
                                                 // A refusal does not stop the reload, so the list
                                                 // returns to the server's state in both cases.
                                                 changeMade(reply, this);
                                                 controllerPtr->reload();
                                             });
                               });
}

// Gives callers a plain method for the sale side, since the templates are defined only in this
// source file. With nothing stored, it opens a new return and the empty code goes unused.
void DepositReturnListPage::openSaleReturn(const std::optional<DepositSaleReturn> &stored)
{
    openReturn<DepositReturnType::sale>(stored ? std::optional(stored->id) : std::nullopt,
                                        stored ? stored->code : QString(), *m_saleController);
}

void DepositReturnListPage::openArrivalReturn(const std::optional<DepositArrivalReturn> &stored)
{
    openReturn<DepositReturnType::arrival>(stored ? std::optional(stored->id) : std::nullopt,
                                           stored ? stored->code : QString(),
                                           *m_arrivalController);
}

// Pairs the sale type with the sale controller; a mismatched pair would not compile, as the
// controller's type follows from the return's.
void DepositReturnListPage::deleteSaleReturn(const DepositSaleReturn &stored)
{
    deleteReturn<DepositReturnType::sale>(stored, *m_saleController);
}

void DepositReturnListPage::deleteArrivalReturn(const DepositArrivalReturn &stored)
{
    deleteReturn<DepositReturnType::arrival>(stored, *m_arrivalController);
}

void DepositReturnListPage::showHistory(DepositReturnType kind)
{
    // The scope takes a flag instead of the type: true for client returns, false for supplier
    // ones.
    RecordSheetFrame::showHistory(this,
                                  tx("Deposit history", "Historique des consignes"),
                                  std::nullopt,
                                  AuditScopes::depositReturns(kind == DepositReturnType::sale));
}

void DepositReturnListPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // The same call as the lists' onEscape, so the key acts alike wherever the focus is.
        // Accepting the event stops it from reaching the parent.
        m_deletion.popWhenAnswered(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_deposit_return_list_page.cpp"
