/*
 * Lists the deposit products a page at a time and opens, adds or deletes them. config() wires the
 * list: its filter map goes to loadProducts(), which decodes it and asks DepositService, and its
 * row callbacks lead to openEditor() and deleteProduct(). Both end by reloading through
 * m_controller, so the rows come from the server again rather than being patched locally. Escape
 * goes through m_deletion, whether the list or the page receives the key.
 */
#include "pages/deposit/deposit_product_list_page.h"

#include "components/record_sheet/record_sheet_frame.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "models/deposit/deposit_product_filter.h"
#include "models/json/json_fwd.h"
#include "pages/deposit/views/deposit_product_view.h"
#include "router/router.h"
#include "services/deposit/deposit_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

// The controller is made in the initialiser list because config() stores its raw pointer in the
// list's configuration.
DepositProductListPage::DepositProductListPage(QWidget *parent)
    : QWidget(parent)
    , m_controller(std::make_unique<ZavoDataListController<DepositProduct>>())
{
    setObjectName(QStringLiteral("DepositProductListPage"));
    // The page must be able to hold the focus, taken at the end of the constructor, for Escape to
    // reach keyPressEvent() before a field is clicked.
    setFocusPolicy(Qt::StrongFocus);
    m_deletion.guardWaysOut(this);
    m_list = new ZavoDataList<DepositProduct>(config(), this);
    m_list->setObjectName(QStringLiteral("depositProductList"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    setFocus();
}

DepositProductListPage::~DepositProductListPage() = default;

QStringList DepositProductListPage::rowTexts(const DepositProduct &product)
{
    return {product.code,
            product.name.value_or(QString()),
            QString::number(product.unitPrice, 'f', 2),
            product.unit ? product.unit->name : QString(),
            product.vatAppliance ? product.vatAppliance->name : QString()};
}

ZavoDataListConfig<DepositProduct> DepositProductListPage::config()
{
    ZavoDataListConfig<DepositProduct> config;
    config.showHeader = true;
    config.showSearch = true;
    config.showActions = true;
    config.showCheckbox = false;
    auto *tools = new QWidget;
    auto *row = new QHBoxLayout(tools);
    row->setContentsMargins(0, 0, 0, 0);
    auto *history = new ZavoElevatedButton(QString());
    history->setObjectName(QStringLiteral("depositProductHistoryButton"));
    history->setIcon(kitIcon(KitIcon::clock, Qt::white));
    history->setToolTip(tx("Deposit history", "Historique des consignes"));
    connect(history, &ZavoElevatedButton::clicked, this, [this] { showHistory(); });
    auto *add = new ZavoElevatedButton(tx("Add", "Ajouter"));
    add->setObjectName(QStringLiteral("depositProductAddButton"));
    add->setIcon(kitIcon(KitIcon::add, Qt::white));
    connect(add, &ZavoElevatedButton::clicked, this, [this] { openEditor(std::nullopt); });
    row->addWidget(history);
    row->addWidget(add);
    // Set only after the row's layout has given the button a parent; a parentless widget made
    // visible opens as a window of its own.
    add->setVisible(UserRights::holds(UserRights::kProduct, UserRights::Grant::create));
    config.trailing = tools;

    auto column = [](const QString &label, ZavoColumnSize size) {
        ZavoDataColumn c;
        c.label = label;
        c.size = size;
        return c;
    };
    ZavoDataColumn code = column(QStringLiteral("Code"), ZavoColumnSize::small);
    code.fixedWidth = 150;
    config.columns = {code,
                      column(QStringLiteral("Nom"), ZavoColumnSize::large),
                      column(QStringLiteral("Prix unitaire"), ZavoColumnSize::small),
                      column(QStringLiteral("Unité"), ZavoColumnSize::small),
                      column(QStringLiteral("Régime"), ZavoColumnSize::small)};
    // Starting filters: first page, no sort, no search. loadProducts() falls back to the same
    // first page of 10.
    config.filters = makeFilterMap(10,
                                   {{QStringLiteral("_Page"), 1},
                                    {QStringLiteral("_SortBy"), QVariantMap()},
                                    {QStringLiteral("search"), QVariant()}});
    config.loadItems = [this](ZavoFilterMap filters) { return loadProducts(filters); };
    config.rowBuilder = [](const SelectionItem<DepositProduct> &item, int) {
        ZavoDataRow row;
        for (const QString &text : rowTexts(item.item))
            row.row.cells.append(ZavoDataCell(text));
        // Index 0 is the code and is always present, since rowTexts() returns five texts for every
        // product.
        row.row.cells[0].bold = true;
        return row;
    };
    config.onEdit = [this](const DepositProduct &product, int) { openEditor(product); };
    config.onDelete = [this](const DepositProduct &product, int) { deleteProduct(product); };
    // A double click opens the item for every reader, read-only without the right.
    config.onDoubleTap = config.onEdit;
    // Comes after the callbacks are set, so that there is something to limit. The double click
    // already holds its own copy of the edit callback by then, so it does not depend on onEdit
    // staying in place.
    UserRights::limitRowActions(config, UserRights::kProduct);
    config.onEscape = [this] { m_deletion.popWhenAnswered(this); };
    config.controller = m_controller.get();
    return config;
}

// Asks the server for the page described by the filters. The future gives nullopt when the reply
// holds no usable result, which is distinct from an empty list.
QFuture<std::optional<ZavoList<DepositProduct>>> DepositProductListPage::loadProducts(
    const ZavoFilterMap &filters)
{
    DepositProductFilter filter;
    try {
        // When decoding throws, the assignment never happens and the filter keeps its defaults;
        // page and size are then set so that the list still loads.
        filter = decodeFilterMap<DepositProductFilter>(*filters);
    } catch (const json::DecodeError &) {
        filter.page = 1;
        filter.take = 10;
    }
    QPointer<DepositProductListPage> self(this);
    return DepositService::getDepositProducts(filter).then(
        this, [self](const ZavoResponseDTO<ZavoList<DepositProduct>> &envelope) {
            return ApiHelpers::readResponse(envelope, self.data(), false, true).result();
        });
}

// Without a product the form is for a new one; with one it shows the stored values. The title asks
// the form itself whether it is read-only, so the two cannot disagree.
void DepositProductListPage::openEditor(const std::optional<DepositProduct> &product)
{
    auto *form = new DepositProductView(product);
    auto *header = new ZavoDialogModalHeader(
        !product             ? QStringLiteral("Nouveau produit de consigne")
        : form->isReadOnly() ? QStringLiteral("Produit de consigne")
                             : QStringLiteral("Modifier produit de consigne"));
    const Scale scale = Scale::of(this);
    // A stored product gets the wider form, 1680 against 1000 before scaling to the screen.
    form->setFixedWidth(int(scale.sw(product ? 1680 : 1000)));
    CustomDialogOptions options;
    options.initialFocus = form->initialFocus();
    QPointer<DepositProductListPage> self(this);
    DialogHelper::customDialog(this, header, form, options)
        .then(this, [self](std::optional<QVariant>) {
            // Runs however the dialog was closed, since its answer is ignored; a cancelled edit
            // costs one extra read.
            if (self)
                self->m_controller->reload();
        });
}

void DepositProductListPage::deleteProduct(const DepositProduct &product)
{
    // Copied because the product is a reference to the caller's object, which may be gone by the
    // time the question is answered.
    const qint64 id = product.id;
    m_deletion.confirmThenSend(this,
                               QStringLiteral("Êtes-vous sûr(e) de vouloir supprimer le produit de "
                                              "consigne « %1 » ?")
                                   .arg(product.code),
                               tx("Deletion", "Suppression"),
                               [this, id] {
                                   // The returned future ends only after the reply is handled and
                                   // the reload started. The list reloads after a refused deletion
                                   // too, so it shows what the server really holds.
                                   return DepositService::deleteDepositProduct(id)
                                       .then(this, [this](const ZavoResponseDTO<bool> &reply) {
                                           changeMade(reply, this);
                                           m_controller->reload();
                                       });
                               });
}

void DepositProductListPage::showHistory()
{
    RecordSheetFrame::showHistory(this,
                                  tx("Deposit history", "Historique des consignes"),
                                  std::nullopt,
                                  AuditScopes::depositProducts());
}

void DepositProductListPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_deletion.popWhenAnswered(this);
        // Accepting the event keeps Escape from travelling on to the parent widget, which might
        // act on it again.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_deposit_product_list_page.cpp"
