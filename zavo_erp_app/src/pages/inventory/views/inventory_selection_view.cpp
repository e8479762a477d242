/*
 * Builds the set of articles an inventory covers: criteria and a waiting list of products stand on
 * the left, the articles already selected on the right. The criteria are kept in optional ids, and
 * refresh() sets the state of the buttons from them, from the ticked rows and from m_busy. Each
 * add or remove fills a SelectionInventory body and passes through send(), which blocks further
 * requests until the answer comes and then reloads the right-hand list. That list is never edited
 * locally: its rows come from the server through load().
 */
#include "pages/inventory/views/inventory_selection_view.h"

#include "components/selectors/zavo_product_selector.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "models/inventory/inventory_filter.h"
#include "models/json/json_fwd.h"
#include "pages/inventory/inventory_buttons.h"
#include "services/inventory/inventory_service.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace {

// Marks the buttons that take articles out of the selection; the one that adds by criteria passes
// no colour of its own.
constexpr QRgb kSelectionRed = 0xFFE40F0F;
constexpr QRgb kSelectionDarkGrey = 0xFF525252;

// Reads a selector's hidden id field. Text that is not a whole number, the empty text included,
// gives no id: "12" gives 12, "" gives nullopt, so clearing the field is enough to drop the
// criterion.
std::optional<qint64> selectionIdOf(const QLineEdit *field)
{
    bool ok = false;
    const qint64 id = field->text().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

ZavoDataColumn selectedColumn(const QString &label, ZavoColumnSize size)
{
    ZavoDataColumn column;
    column.label = label;
    column.size = size;
    return column;
}

// A product without a category, family or sub-family shows an empty cell.
QString nameOf(const std::optional<ValueItem> &item)
{
    return item ? item->name : QString();
}

// The cells follow the order of config.columns in buildSelected(): code, label, category, family,
// sub-family. Change both together. A row whose product is absent still gets five cells, all
// empty, so the columns stay aligned.
ZavoDataRow selectedRow(const SelectionItem<InventorySelectedProduct> &item)
{
    const auto &product = item.item.product;
    ZavoDataCell code(product ? product->code : QString());
    code.bold = true;
    ZavoDataRow row;
    row.row.cells = {code,
                     ZavoDataCell(product ? product->label1 : QString()),
                     ZavoDataCell(product ? nameOf(product->category) : QString()),
                     ZavoDataCell(product ? nameOf(product->family) : QString()),
                     ZavoDataCell(product ? nameOf(product->subFamily) : QString())};
    // The tick comes from the list's own selection state, not from the server's row.
    row.row.selected = item.isSelected;
    return row;
}

} // namespace

// The two panels are built before the first refresh because refresh() touches buttons from both:
// m_add and its neighbours come from buildCriteria(), m_removeSelected from buildSelected().
InventorySelectionView::InventorySelectionView(Inventory inventory, QWidget *parent)
    : QWidget(parent)
    , m_inventory(std::move(inventory))
    , m_controller(std::make_unique<ZavoDataListController<InventorySelectedProduct>>())
{
    setObjectName(QStringLiteral("InventorySelectionView"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *criteria = new ZavoCard(buildCriteria(), this);
    // Never narrower than its selectors need on a small screen.
    criteria->setFixedWidth(int(std::max(Scale::of(this).sw(340), 300.0)));
    row->addWidget(criteria);
    // The stretch of 1 gives this card all the width the fixed criteria card leaves.
    row->addWidget(new ZavoCard(buildSelected(), this), 1);
    refreshProductsBox();
    refresh();
}

InventorySelectionView::~InventorySelectionView() = default;

// Pairs a selector with a hidden line edit that carries the chosen id as text. The caller receives
// that line edit through the id reference and listens to its textChanged, so a choice by the user
// and a clear() from code follow the same path.
ZavoTextFormSelector *InventorySelectionView::criterion(ETypeList kind, const QString &label,
                                                        QLineEdit *&id, const char *name)
{
    id = new QLineEdit(this);
    id->hide();
    ZavoTextFormSelectorOptions options;
    options.label = label;
    options.listType = kind;
    options.idController = id;
    auto *field = new ZavoTextFormSelector(options);
    field->setObjectName(QString::fromLatin1(name));
    // Qt runs slots in the order they were connected, so the selector handles its new id before
    // the view's own handlers, which buildCriteria() connects later.
    connect(id, &QLineEdit::textChanged, field, [field] { field->idControllerChanged(); });
    return field;
}

QWidget *InventorySelectionView::buildCriteria()
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    auto *title = new QLabel(tx("Article selection", "Sélection des articles"), panel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    m_category = criterion(ETypeList::productCategory, tx("Product category", "Catégorie article"),
                           m_categoryIdText, "selectionCategory");
    m_family = criterion(ETypeList::productFamily, tx("Product family", "Famille article"),
                         m_familyIdText, "selectionFamily");
    // No category is chosen at the start, so the family is closed; onCategoryChanged() opens it.
    // The sub-family waits for a family in the same way.
    m_family->setEnabledField(false);
    m_subFamily = criterion(ETypeList::productSubFamily,
                            tx("Product subfamily", "Sous-famille article"), m_subFamilyIdText,
                            "selectionSubFamily");
    m_subFamily->setRequiresParent(true);
    m_subFamily->setEnabledField(false);
    connect(m_categoryIdText, &QLineEdit::textChanged, this, &InventorySelectionView::onCategoryChanged);
    connect(m_familyIdText, &QLineEdit::textChanged, this, &InventorySelectionView::onFamilyChanged);
    // No refresh() here: hasNoCriteria() does not look at the sub-family, so the buttons cannot
    // change with it. The id is only read when a body is built.
    connect(m_subFamilyIdText, &QLineEdit::textChanged, this, [this] {
        m_subFamilyId = selectionIdOf(m_subFamilyIdText);
    });
    SupplierSelectorOptions supplierOptions;
    supplierOptions.showLabel = false;
    supplierOptions.showTitle = false;
    // The supplier arrives as an object, with no hidden id field. The callback ends in refresh(),
    // which needs the buttons of both panels, so it must not run before the constructor has built
    // them.
    m_supplier = new ZavoSupplierSelector(supplierOptions, [this](const std::optional<Supplier> &supplier) {
        m_supplierId = supplier ? std::optional<qint64>(supplier->id) : std::nullopt;
        refresh();
    });
    m_supplier->setObjectName(QStringLiteral("selectionSupplier"));
    m_brand = criterion(ETypeList::productBrand, tx("Brand", "Marque"), m_brandIdText,
                        "selectionBrand");
    connect(m_brandIdText, &QLineEdit::textChanged, this, [this] {
        m_brandId = selectionIdOf(m_brandIdText);
        refresh();
    });
    ProductSelectorOptions productOptions;
    productOptions.multipleSelection = true;
    // A chosen product is not kept in the field: it moves to the waiting list and the text is
    // emptied for the next one. An empty choice is ignored. The lambda uses m_product, which is
    // set only once the selector's constructor has returned.
    m_product = new ZavoProductSelector(productOptions, [this](const std::optional<Product> &product) {
        if (!product)
            return;
        addProductToAdd(*product);
        m_product->setText(QString());
    });
    m_product->setObjectName(QStringLiteral("selectionProduct"));
    // Several products picked at once go through the same path one by one, so those already
    // waiting are skipped and the rest are added.
    m_product->setOnMultipleSelect([this](const QList<Product> &products) {
        for (const Product &product : products)
            addProductToAdd(product);
        m_product->setText(QString());
    });
    auto *supplierCaption = new QLabel(tx("Product main supplier", "Fournisseur principal de l'article"),
                                       panel);
    column->addWidget(m_category);
    column->addWidget(m_family);
    column->addWidget(m_subFamily);
    column->addWidget(supplierCaption);
    column->addWidget(m_supplier);
    column->addWidget(m_brand);
    column->addWidget(m_product);
    column->addWidget(buildProductsBox());
    column->addStretch(1);

    auto *buttons = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    m_remove = inventoryButton(panel, tx("Remove", "Retirer"), "selectionRemove", kSelectionRed);
    m_removeAll = inventoryButton(panel, tx("Remove all articles", "Retirer tous les articles"),
                                  "selectionRemoveAll", kSelectionRed);
    m_add = inventoryButton(panel, tx("Add", "Ajouter"), "selectionAdd", std::nullopt);
    m_addAll = inventoryButton(panel, tx("Add all articles", "Ajouter tous les articles"),
                               "selectionAddAll", kSelectionDarkGrey);
    // Two columns share the narrow card: a long label takes two lines.
    for (ZavoElevatedButton *button : {m_remove, m_removeAll, m_add, m_addAll})
        button->setLabelWraps(true);
    left->addWidget(m_remove);
    left->addWidget(m_removeAll);
    right->addWidget(m_add);
    right->addWidget(m_addAll);
    buttons->addLayout(left, 1);
    buttons->addLayout(right, 1);
    column->addLayout(buttons);
    // Remove and Add send the same criteria; only the isSelection flag differs, false to take the
    // matching articles out and true to put them in.
    connect(m_remove, &ZavoElevatedButton::clicked, this, [this] { selectProducts(false); });
    connect(m_add, &ZavoElevatedButton::clicked, this, [this] { selectProducts(true); });
    connect(m_addAll, &ZavoElevatedButton::clicked, this, &InventorySelectionView::selectAll);
    connect(m_removeAll, &ZavoElevatedButton::clicked, this, &InventorySelectionView::removeAll);
    return panel;
}

// Returns the box without a parent; adding it to the column in buildCriteria() gives it one. The
// lines themselves are filled in by refreshProductsBox().
QWidget *InventorySelectionView::buildProductsBox()
{
    m_productsBox = new QFrame;
    m_productsBox->setObjectName(QStringLiteral("selectionProductsToAdd"));
    // m_productsBox is held under a more general type, and the cast is valid because the object
    // was created as a QFrame just above.
    static_cast<QFrame *>(m_productsBox)->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(m_productsBox);
    auto *header = new QHBoxLayout;
    m_productsCount = new QLabel(m_productsBox);
    m_productsCount->setObjectName(QStringLiteral("selectionProductsCount"));
    header->addWidget(m_productsCount, 1);
    auto *close = new QToolButton(m_productsBox);
    close->setObjectName(QStringLiteral("selectionProductsClear"));
    followThemeIcon(close, KitIcon::cross, themeColour(&ThemeSpec::onBackground));
    connect(close, &QToolButton::clicked, this, &InventorySelectionView::clearProductsToAdd);
    header->addWidget(close);
    column->addLayout(header);
    auto *line = new QFrame(m_productsBox);
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);
    auto *scroll = new QScrollArea(m_productsBox);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setFrameShape(QFrame::NoFrame);
    // Past this height the lines scroll, so a long waiting list does not push the buttons out of
    // the card.
    scroll->setMaximumHeight(int(Scale::of(this).sh(140)));
    auto *lines = new QWidget;
    m_productsLines = new QVBoxLayout(lines);
    // Lines are added to this layout at each rebuild; it belongs to the widget inside the scroll
    // area, not to the box's own column.
    m_productsLines->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(lines);
    column->addWidget(scroll);
    return m_productsBox;
}

QWidget *InventorySelectionView::buildSelected()
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    auto *header = new QHBoxLayout;
    auto *title = new QLabel(tx("Selected articles", "Articles sélectionnés"), panel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    header->addWidget(title, 1);
    // Created without text: refresh() writes the label, as it carries the number of ticked rows.
    m_removeSelected = inventoryButton(panel, QString(), "selectionRemoveSelected", kSelectionRed);
    connect(m_removeSelected, &ZavoElevatedButton::clicked, this,
            &InventorySelectionView::removeSelected);
    header->addWidget(m_removeSelected);
    column->addLayout(header);

    // The first request: page 1 of this inventory. The filter travels as a map and load() decodes
    // it back, so both ends must use InventoryProductFilter.
    InventoryProductFilter filter;
    filter.page = 1;
    filter.take = kPageSize;
    filter.inventoryId = m_inventory.id;
    ZavoDataListConfig<InventorySelectedProduct> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showActions = false;
    config.showCheckbox = true;
    config.keyboardNavigation = true;
    ZavoDataColumn code = selectedColumn(tx("Product code", "Code article"), ZavoColumnSize::small);
    // Scaled with the screen but never under 80: a scaled width of 66 would give 80, one of 110
    // stays 110.
    code.fixedWidth = std::max(Scale::of(this).sw(110), 80.0);
    config.columns = {code,
                      selectedColumn(tx("Label", "Désignation"), ZavoColumnSize::large),
                      selectedColumn(tx("Category", "Catégorie"), ZavoColumnSize::medium),
                      selectedColumn(tx("Family", "Famille"), ZavoColumnSize::medium),
                      selectedColumn(tx("Sub-family", "Sous-famille"), ZavoColumnSize::medium)};
    config.filters = std::make_shared<QVariantMap>(encodeFilterMap(filter, true));
    config.loadItems = [this](ZavoFilterMap filters) { return load(filters); };
    config.rowBuilder = [](const SelectionItem<InventorySelectedProduct> &item, int) {
        return selectedRow(item);
    };
    // A tick changes nothing on the server; it only alters the count and the state of the button
    // that removes the ticked rows.
    config.onSelectionChanged = [this](const InventorySelectedProduct &, int, std::optional<bool>) {
        refresh();
    };
    config.onSelectAll = [this](bool) { refresh(); };
    config.controller = m_controller.get();
    m_list = new ZavoDataList<InventorySelectedProduct>(config, panel);
    m_list->setObjectName(QStringLiteral("selectionList"));
    column->addWidget(m_list, 1);
    return panel;
}

// Any other category, or none, names other families: the family and the
// sub-family chosen under the old one go with it. The families of a folder
// need not name a category, so their list is not narrowed by it.
void InventorySelectionView::onCategoryChanged()
{
    m_categoryId = selectionIdOf(m_categoryIdText);
    if (!m_familyIdText->text().isEmpty())
        m_familyIdText->clear();
    // If the family field held an id, clear() has already run onFamilyChanged() through
    // textChanged. If it was empty, no signal came, which is why onFamilyChanged() is also called
    // directly below; running it twice gives the same result.
    m_familyId.reset();
    m_family->setEnabledField(m_categoryId.has_value());
    onFamilyChanged();
}

// Runs on a family choice and at the end of onCategoryChanged(). With family 12 chosen, the
// sub-family opens with parent 12; with none, it is emptied, loses its parent and closes.
void InventorySelectionView::onFamilyChanged()
{
    m_familyId = selectionIdOf(m_familyIdText);
    // The clear() reaches the lambda connected in buildCriteria(), which already resets
    // m_subFamilyId; the reset below covers the case where the field was empty.
    if (!m_subFamilyIdText->text().isEmpty())
        m_subFamilyIdText->clear();
    m_subFamilyId.reset();
    m_subFamily->setParentId(m_familyId);
    m_subFamily->setEnabledField(m_familyId.has_value());
    refresh();
}

// Family and sub-family are left out on purpose of the test: each is open only under its parent
// and is cleared when the parent changes, so neither stands without a category. A new independent
// criterion must be added here, or Add and Remove stay disabled when it is the only one set.
bool InventorySelectionView::hasNoCriteria() const
{
    return !m_categoryId && !m_supplierId && !m_brandId && m_productsToAdd.isEmpty();
}

// Copies the criteria as they stand; those not chosen stay without a value. With category 5 and
// products 12 and 40 waiting, the body holds categoryId 5 and productIds 12 and 40, and no
// supplier or brand. How the criteria combine is not decided here.
SelectionInventory InventorySelectionView::criteriaBody(bool isSelection) const
{
    SelectionInventory body;
    body.inventoryId = m_inventory.id;
    body.isSelection = isSelection;
    body.all = false;
    body.categoryId = m_categoryId;
    body.familyId = m_familyId;
    body.subFamilyId = m_subFamilyId;
    body.supplierId = m_supplierId;
    body.brandId = m_brandId;
    // productIds is assigned only when products are waiting, so that an empty waiting list is not
    // sent as a list of no products.
    if (!m_productsToAdd.isEmpty()) {
        QList<qint64> ids;
        for (const Product &product : m_productsToAdd)
            ids.append(product.id);
        body.productIds = ids;
    }
    return body;
}

void InventorySelectionView::addProductToAdd(const Product &product)
{
    // A product is kept once, compared by id; choosing it again changes nothing and redraws
    // nothing.
    for (const Product &kept : m_productsToAdd)
        if (kept.id == product.id)
            return;
    m_productsToAdd.append(product);
    refreshProductsBox();
    // The waiting products count as a criterion, so the first one added enables Add and Remove,
    // and the last one removed may disable them.
    refresh();
}

void InventorySelectionView::removeProductToAdd(qint64 productId)
{
    m_productsToAdd.removeIf([productId](const Product &product) { return product.id == productId; });
    refreshProductsBox();
    refresh();
}

void InventorySelectionView::clearProductsToAdd()
{
    m_productsToAdd.clear();
    refreshProductsBox();
    refresh();
}

void InventorySelectionView::selectProducts(bool isSelection)
{
    // The same conditions as the enabled state set in refresh(), checked again so that a call from
    // elsewhere than the button cannot send an empty or a second request.
    if (m_busy || hasNoCriteria())
        return;
    send(criteriaBody(isSelection), true);
}

// Ignores the criteria on screen: the body names the inventory and sets all. The waiting products
// are kept, since they took no part in the request.
void InventorySelectionView::selectAll()
{
    if (m_busy)
        return;
    SelectionInventory body;
    body.inventoryId = m_inventory.id;
    body.isSelection = true;
    body.all = true;
    send(body, false);
}

// One click would empty a selection that may have taken long to build: the
// user confirms first.
void InventorySelectionView::removeAll()
{
    if (m_busy)
        return;
    QPointer<InventorySelectionView> self(this);
    DialogHelper::confirm(this,
                          tx("Remove every article from the selection?",
                             "Retirer tous les articles de la sélection ?"),
                          tx("Remove all articles", "Retirer tous les articles"))
        .then(this, [self](std::optional<bool> yes) {
            // Only a clear yes goes on; a dialog that ends without an answer gives nullopt, which
            // also differs from true. m_busy is read again because another request may have
            // started while the dialog was open.
            if (!self || yes != true || self->m_busy)
                return;
            SelectionInventory body;
            body.inventoryId = self->m_inventory.id;
            body.isSelection = false;
            body.all = true;
            self->send(body, false);
        });
}

// Works on the rows ticked in the right-hand list and not on the criteria. With nothing ticked, no
// request is sent.
void InventorySelectionView::removeSelected()
{
    const auto ticked = m_controller->getSelectedItems();
    if (m_busy || !ticked || ticked->isEmpty())
        return;
    SelectionInventory body;
    body.inventoryId = m_inventory.id;
    body.isSelection = false;
    QList<qint64> ids;
    // The server is given product ids, so productId is taken from each row and not an id of the
    // row itself.
    for (const InventorySelectedProduct &row : *ticked)
        ids.append(row.productId);
    body.productIds = ids;
    send(body, false);
}

// Whatever the answer, the list reloads to show what the server kept; the
// products chosen to add are let go only once the server took them, so a
// refused add can be sent again as it stands.
void InventorySelectionView::send(const SelectionInventory &body, bool emptyProductsToAdd)
{
    // Set before refresh(), which reads it to disable the five buttons for the length of the
    // request.
    m_busy = true;
    refresh();
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<InventorySelectionView> self(this);
    InventoryService::selectProducts(body).then(
        this, [self, ticket, emptyProductsToAdd](const ZavoResponseDTO<bool> &envelope) {
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            const bool taken = changeMade(envelope, self.data());
            // Released before clearProductsToAdd(), which calls refresh() itself and would
            // otherwise leave the buttons disabled until the next one.
            self->m_busy = false;
            if (emptyProductsToAdd && taken)
                self->clearProductsToAdd();
            // The reload runs on its own and ends later. Only then are the ticks dropped, as they
            // belong to the rows before the change, and the count on the button brought back to
            // none. selectionSent follows a refused request as well, so it does not mean that the
            // selection changed.
            self->m_controller->reload().then(self.data(), [self] {
                if (!self)
                    return;
                self->m_controller->unselectAll();
                self->refresh();
                emit self->selectionSent();
            });
            // Does not wait for the reload: the buttons open again as soon as the answer has been
            // handled.
            self->refresh();
        });
}

// Called by the list for its rows, with the filter map first set in buildSelected().
QFuture<std::optional<ZavoList<InventorySelectedProduct>>> InventorySelectionView::load(
    const ZavoFilterMap &filters)
{
    InventoryProductFilter filter;
    try {
        filter = decodeFilterMap<InventoryProductFilter>(*filters);
    } catch (const json::DecodeError &) {
        // A map that cannot be read back as a filter gives an empty optional at once, without
        // asking the server.
        return QtFuture::makeReadyFuture(std::optional<ZavoList<InventorySelectedProduct>>());
    }
    QPointer<InventorySelectionView> self(this);
    return InventoryService::getSelectedProducts(filter).then(
        this, [self](const ZavoResponseDTO<ZavoList<InventorySelectedProduct>> &envelope) {
            return ApiHelpers::readResponse(envelope, self.data(), false, true).result();
        });
}

// Sets every button from the current state and keeps none of its own, so it can be called at any
// time once both panels exist. Call it after each change to m_busy, the criteria, the waiting
// products or the ticks.
void InventorySelectionView::refresh()
{
    const bool criteria = !hasNoCriteria();
    m_add->setEnabled(!m_busy && criteria);
    m_remove->setEnabled(!m_busy && criteria);
    m_addAll->setEnabled(!m_busy);
    m_removeAll->setEnabled(!m_busy);
    const auto ticked = m_controller->getSelectedItems();
    const int count = ticked ? int(ticked->size()) : 0;
    QString text = tx("Remove selection", "Retirer la sélection");
    // Three ticked rows give "Remove selection (3)"; with none, the label has no number and the
    // button is disabled.
    if (count > 0)
        text += QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
    m_removeSelected->setText(text);
    m_removeSelected->setEnabled(!m_busy && count > 0);
    // Choosing the products updates the stock-take.
    const bool mayUpdate = UserRights::holds(UserRights::kStock, UserRights::Grant::update);
    // Without the update right the buttons are hidden, not merely disabled; the criteria and the
    // list of selected articles stay visible.
    for (ZavoElevatedButton *button : {m_add, m_remove, m_addAll, m_removeAll, m_removeSelected})
        button->setVisible(mayUpdate);
}

// Rebuilds all the lines from m_productsToAdd instead of patching them, so call it after each
// change to that list. It also updates the count and the visibility of the box.
void InventorySelectionView::refreshProductsBox()
{
    while (QLayoutItem *item = m_productsLines->takeAt(0)) {
        // The line's own remove button may be the one being clicked.
        if (QWidget *line = item->widget())
            line->deleteLater();
        // takeAt() hands the layout item over to the caller, and deleting the item does not delete
        // its widget, so each is let go separately.
        delete item;
    }
    for (const Product &product : m_productsToAdd) {
        auto *line = new QWidget;
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(product.code + QStringLiteral(" — ") + product.label1, line);
        // An ignored width lets a long label be cut instead of widening the narrow card; the
        // tooltip still gives the whole text.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setToolTip(label->text());
        row->addWidget(label, 1);
        auto *remove = new QToolButton(line);
        remove->setObjectName(QStringLiteral("selectionProductRemove"));
        followThemeIcon(remove, KitIcon::cross, themeColour(&ThemeSpec::onBackground));
        // The id is copied because the click comes long after this loop, when the reference to the
        // product may no longer be valid.
        const qint64 id = product.id;
        connect(remove, &QToolButton::clicked, this, [this, id] { removeProductToAdd(id); });
        row->addWidget(remove);
        m_productsLines->addWidget(line);
    }
    m_productsCount->setText(QString::number(m_productsToAdd.size())
                             + QStringLiteral(" article(s) à ajouter"));
    // With nothing waiting, the whole box disappears, its count and its clear button included.
    m_productsBox->setVisible(!m_productsToAdd.isEmpty());
}

} // namespace zavo

#include "moc_inventory_selection_view.cpp"
