/*
 * Shows product attribute models in a paged table and routes what happens on it: a tap goes to the
 * caller's callback, an edit opens the model dialog, a deletion goes to the product service. Rows
 * come from loadPage, which the table reaches through its configuration. Closing the dialog and
 * answering a deletion both end in reload(), so the rows are fetched again rather than patched in
 * place. One deletion tracker serves the delete action, Escape and guardWaysOut, so these ways of
 * leaving wait on the same state.
 */
#include "pages/product/product_attribute_list_modal.h"

#include "helpers/api_helpers.h"
#include "helpers/attribute_deletion.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "pages/product/product_attribute_view/product_attribute_model_view.h"
#include "services/product/product_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

ProductAttributeListModal::ProductAttributeListModal(OnChosen onChosen,
                                                     OnEscape onEscape,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_onChosen(std::move(onChosen))
    , m_onEscape(std::move(onEscape))
    , m_controller(std::make_unique<ZavoDataListController<ProductAttributeModel>>())
{
    setObjectName(QStringLiteral("ProductAttributeListModal"));
    ZavoDataListConfig<ProductAttributeModel> config;
    config.showSearch = false;
    config.showActions = true;
    config.showCheckbox = false;
    if (UserRights::holds(UserRights::kProduct, UserRights::Grant::create)) {
        m_add = new ZavoElevatedButton(tx("Add", "Ajouter"));
        m_add->setObjectName(QStringLiteral("attributeModelAddButton"));
        connect(m_add, &QAbstractButton::clicked, this, [this] { openModelView(std::nullopt); });
        config.trailing = m_add;
    }
    ZavoDataColumn code;
    code.label = QStringLiteral("Code");
    code.size = ZavoColumnSize::medium;
    ZavoDataColumn name;
    name.label = tx("Name", "Nom");
    name.size = ZavoColumnSize::medium;
    config.columns = {code, name};
    // Starts at page 1. loadPage reads this map back by key, so "_Page" must be spelled the same
    // in both places.
    config.filters = makeFilterMap(10, {{QStringLiteral("_Page"), 1}});
    config.loadItems = [this](ZavoFilterMap filters) { return loadPage(filters); };
    config.rowBuilder = [](const SelectionItem<ProductAttributeModel> &item, int) {
        ZavoDataRow row;
        row.row.cells = {ZavoDataCell(item.item.code), ZavoDataCell(item.item.name)};
        return row;
    };
    config.onTap = [this](const ProductAttributeModel &model, int) {
        if (m_onChosen)
            m_onChosen(model, this);
    };
    // A deletion under way is answered first, so that a refusal is told.
    config.onEscape = [this] {
        m_deletion.leaveWhenAnswered(this, [this] {
            if (m_onEscape)
                m_onEscape(this);
        });
    };
    config.onEdit = [this](const ProductAttributeModel &model, int) { openModelView(model); };
    config.onDelete = [this](const ProductAttributeModel &model, int) { deleteModel(model); };
    // Comes after the edit and delete handlers are set and before the list is built from the
    // configuration, so that the limits bear on the handlers the list receives.
    UserRights::limitRowActions(config, UserRights::kProduct);
    config.controller = m_controller.get();
    m_list = new ZavoDataList<ProductAttributeModel>(config, this);
    m_list->setObjectName(QStringLiteral("attributeModelList"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    // Focus given to this widget goes to the list, so the keyboard works on the rows without a
    // click first.
    setFocusProxy(m_list);
    setMinimumSize(640, 420);
}

ProductAttributeListModal::~ProductAttributeListModal() = default;

QFuture<std::optional<ZavoList<ProductAttributeModel>>> ProductAttributeListModal::loadPage(
    const ZavoFilterMap &filters)
{
    // Only the paging keys: the models have no search.
    ProductAttributeFilter filter;
    // A map without these keys asks for page 1 with 10 rows.
    filter.page = filters->value(QStringLiteral("_Page"), 1).toInt();
    filter.take = filters->value(QStringLiteral("_Take"), 10).toInt();
    QPointer<ProductAttributeListModal> self(this);
    return ProductService::getProductAttributeModels(filter)
        .then(this, [self](const ZavoResponseDTO<ZavoList<ProductAttributeModel>> &envelope) {
            std::optional<ZavoList<ProductAttributeModel>> page;
            if (self) {
                // result() waits for the reading to finish, so the page is settled before the
                // signal goes out. reloaded() is also emitted when no page could be read, and
                // before the list receives the rows: it tells that an answer came, not that rows
                // are shown.
                page = ApiHelpers::readResponse(envelope, self, false, true).result();
                emit self->reloaded();
            }
            return page;
        });
}

void ProductAttributeListModal::reload()
{
    m_controller->reload();
}

void ProductAttributeListModal::openModelView(const std::optional<ProductAttributeModel> &model)
{
    auto *view = new ProductAttributeModelView(model);
    QPointer<ProductAttributeListModal> self(this);
    DialogHelper::customDialog(this,
                               new ZavoDialogModalHeader(
                                   model ? tx("Update attribute model",
                                              "Mise à jour du modèle d'attribut")
                                         : tx("New attribute model", "Nouveau modèle d'attribut")),
                               view)
        .then(this, [self](std::optional<QVariant>) {
            // The dialog's result is ignored: the list reloads even when the dialog was closed
            // without saving.
            if (self)
                self->reload();
        });
}

void ProductAttributeListModal::deleteModel(const ProductAttributeModel &model)
{
    // The id is copied because the request may start after this call has returned, when the model
    // reference may no longer be valid.
    const qint64 id = model.id;
    // The request is passed as a function, so it can wait for the question. The future it returns
    // ends only after a refusal was handled and the reload was started, not as soon as the server
    // answers.
    attributeDeletion::deleteModel(this, m_deletion, model.code, [this, id] {
        return ProductService::deleteProductAttributeModel(id).then(
            this, [this](const ZavoResponseDTO<bool> &envelope) {
                changeMade(envelope, this);
                // The list shows the server's state: a refused deletion keeps the row.
                reload();
            });
    });
}

void ProductAttributeListModal::guardWaysOut()
{
    m_deletion.guardWaysOut(this);
}

} // namespace zavo

#include "moc_product_attribute_list_modal.cpp"
