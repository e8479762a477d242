/*
 * Lists the supplier attribute models page by page and offers to create, rename, delete or choose
 * one. The list widget drives everything through the callbacks in its config: it asks loadPage()
 * for rows and passes taps, edits, deletions and Escape back to the modal. What a tap or Escape
 * finally does is left to the two functions given by the creator, so the same widget serves as a
 * page and as a picker. The form sends its own request, and the modal reloads the list once the
 * form's dialog has answered.
 */
#include "pages/supplier/supplier_attribute_view/supplier_attribute_list_modal.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/code_input_formatter.h"
#include "helpers/api_helpers.h"
#include "helpers/attribute_deletion.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "services/supplier/supplier_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "validators/zavo_validators.h"

#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

// Fills in the config completely before the list is built from it, with the controller among its
// fields, because the list receives the config in its constructor. Either of the two given
// functions may be empty; a tap or Escape then has no effect beyond the modal.
SupplierAttributeListModal::SupplierAttributeListModal(
    std::function<void(const SupplierAttributeModel &, QWidget *)> onSelect,
    std::function<void(QWidget *)> onClose,
    QWidget *parent)
    : QWidget(parent)
    , m_onSelect(std::move(onSelect))
    , m_onClose(std::move(onClose))
    , m_controller(std::make_unique<ZavoDataListController<SupplierAttributeModel>>())
{
    setObjectName(QStringLiteral("SupplierAttributeListModal"));
    ZavoDataListConfig<SupplierAttributeModel> config;
    config.showHeader = true;
    config.showSearch = false;
    config.showActions = true;
    config.showCheckbox = false;
    auto *add = new ZavoElevatedButton(tx("Add", "Ajouter"));
    add->setObjectName(QStringLiteral("attributeModelNew"));
    connect(add, &ZavoElevatedButton::clicked, this, [this] { openModelForm(std::nullopt); });
    config.trailing = add;
    ZavoDataColumn code;
    code.label = QStringLiteral("Code");
    code.fixedWidth = 160;
    ZavoDataColumn name;
    name.label = tx("Name", "Nom");
    name.size = ZavoColumnSize::large;
    config.columns = {code, name};
    // The list starts at page 1, and loadPage() reads the same "_Page" key back from the map.
    config.filters = makeFilterMap(kPageSize, {{QStringLiteral("_Page"), 1}});
    config.loadItems = [this](ZavoFilterMap filters) { return loadPage(filters); };
    config.rowBuilder = [](const SelectionItem<SupplierAttributeModel> &item, int) {
        ZavoDataCell codeCell(item.item.code);
        codeCell.bold = true;
        ZavoDataRow row;
        row.row.cells = {codeCell, ZavoDataCell(item.item.name)};
        return row;
    };
    // The modal passes itself along, so that the receiver has a widget from which to find the
    // dialog to close.
    config.onTap = [this](const SupplierAttributeModel &model, int) {
        if (m_onSelect)
            m_onSelect(model, this);
    };
    // A deletion under way is answered first, so that a refusal is told.
    config.onEscape = [this] {
        m_deletion.leaveWhenAnswered(this, [this] {
            if (m_onClose)
                m_onClose(this);
        });
    };
    config.onEdit = [this](const SupplierAttributeModel &model, int) { openModelForm(model); };
    config.onDelete = [this](const SupplierAttributeModel &model, int) { deleteModel(model); };
    config.controller = m_controller.get();
    m_list = new ZavoDataList<SupplierAttributeModel>(config, this);
    m_list->setObjectName(QStringLiteral("attributeModelList"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    // Focus given to the modal goes on to the list, where the key handling set up above lives.
    setFocusProxy(m_list);
}

// The controller is a member and would be destroyed before QWidget deletes its children, which
// would leave the list with a dangling controller. Deleting the list here reverses that order.
SupplierAttributeListModal::~SupplierAttributeListModal()
{
    delete m_list; // before its controller
    m_list = nullptr;
}

// Turns the list's filter map into the service's filter. A missing key falls back to the first
// page or to kPageSize: a map holding only "_Page" = 3 asks for page 3 with 10 models. If the
// modal has gone when the answer comes, the result is empty.
QFuture<std::optional<ZavoList<SupplierAttributeModel>>> SupplierAttributeListModal::loadPage(
    const ZavoFilterMap &filters)
{
    SupplierAttributeFilter filter;
    filter.page = filters->value(QStringLiteral("_Page"), 1).toInt();
    filter.take = filters->value(QStringLiteral("_Take"), kPageSize).toInt();
    QPointer<SupplierAttributeListModal> self(this);
    return SupplierService::getSupplierAttributeModels(filter)
        .then(this, [self](const ZavoResponseDTO<ZavoList<SupplierAttributeModel>> &envelope) {
            if (!self)
                return std::optional<ZavoList<SupplierAttributeModel>>();
            return ApiHelpers::readResponse(envelope, self.data(), false, true).result();
        });
}

void SupplierAttributeListModal::reload()
{
    m_controller->reload();
}

// Without a model the form creates one; with a model it changes that model's name. The list is
// reloaded whatever the dialog answered, since its result is not looked at.
void SupplierAttributeListModal::openModelForm(const std::optional<SupplierAttributeModel> &model)
{
    auto *header = new ZavoDialogModalHeader(
        model ? tx("Update attribute model", "Mise à jour du modèle d'attribut")
              : tx("New attribute model", "Nouveau modèle d'attribut"));
    CustomDialogOptions options;
    QPointer<SupplierAttributeListModal> self(this);
    DialogHelper::customDialog(this, header, new SupplierAttributeModelView(model), options)
        .then(this, [self](auto) {
            if (self)
                self->reload();
        });
}

void SupplierAttributeListModal::deleteModel(const SupplierAttributeModel &model)
{
    // Copied out because the request is made later, from inside the callback, when the reference
    // to the row's model may no longer be valid.
    const qint64 id = model.id;
    // The request is wrapped in a function so that the helper decides when it is sent, and
    // m_deletion is the same object that Escape and guardWaysOut() wait on.
    attributeDeletion::deleteModel(this, m_deletion, model.code, [this, id] {
        return SupplierService::deleteSupplierAttributeModel(id).then(
            this, [this](const ZavoResponseDTO<bool> &envelope) {
                // The outcome is not used here: the list is read again after a refusal as well, so
                // it shows what the server holds.
                changeMade(envelope, this);
                reload();
            });
    });
}

void SupplierAttributeListModal::guardWaysOut()
{
    m_deletion.guardWaysOut(this);
}

// An empty model makes this a creation form; otherwise the fields are filled in from it and the
// button says so.
SupplierAttributeModelView::SupplierAttributeModelView(std::optional<SupplierAttributeModel> model,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_model(std::move(model))
{
    setObjectName(QStringLiteral("SupplierAttributeModelView"));
    const Scale scale = Scale::of(this);
    m_code = new ZavoTextForm(QStringLiteral("Code"), this);
    m_code->setObjectName(QStringLiteral("code"));
    m_code->setFormatters(codeFieldFormatters());
    m_code->setValidator(&ZavoValidators::isNullOrEmptyValidator);
    m_name = new ZavoTextForm(tx("Name", "Nom"), this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setValidator(&ZavoValidators::isNullOrEmptyValidator);
    if (m_model) {
        m_code->setText(m_model->code);
        // The code of an existing model is fixed: the field only shows it, and submit() neither
        // checks nor sends it.
        m_code->setEnabled(false);
        m_name->setText(m_model->name);
    }
    auto *button = new ZavoElevatedButton(m_model ? tx("Update", "Modifier") : tx("Add", "Ajouter"),
                                          this);
    button->setObjectName(QStringLiteral("attributeModelSubmit"));
    button->setBackgroundColor(QColor(0xFF3BA90F));
    connect(button, &ZavoElevatedButton::clicked, this, [this] { submit(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_code);
    layout->addWidget(m_name);
    layout->addWidget(button, 0, Qt::AlignRight);
    setFixedWidth(int(scale.sw(400)));
}

void SupplierAttributeModelView::submit()
{
    bool valid = !m_name->validate().has_value();
    // The code is validated on the left of && so that it is checked even when the name has failed.
    // With both fields empty both errors show; with the operands swapped, the false name would
    // skip the code's check.
    if (!m_model)
        valid = !m_code->validate().has_value() && valid;
    if (!valid)
        return;
    // Leaving meanwhile waits for the answer: a stored model closes the
    // dialog, a refusal is told before the question.
    QPointer<SupplierAttributeModelView> self(this);
    // Shared by the creation and the update, which answer with the same envelope type. The form
    // may be gone by then, hence the guarded pointer.
    const auto finish = [self](const ZavoResponseDTO<SupplierAttributeModel> &envelope) {
        if (!self)
            return;
        // A refusal is told and the dialog stays with the code and name typed.
        if (changeMade(envelope, self.data()))
            DialogHelper::close(self.data());
    };
    if (m_model) {
        // The update is filled with the id and the new name only.
        SupplierAttributeModelUpdate update = SupplierAttributeModelUpdate::create();
        update.supplierAttributeModelId = m_model->id;
        update.name = m_name->text();
        // The guard is given the future that follows `finish`, not the bare request, so the hold
        // lasts until the answer has been dealt with.
        TypedDataGuard::holdUntilAnswered(this,
                                          SupplierService::updateSupplierAttributeModel(update)
                                              .then(this, finish));
    } else {
        SupplierAttributeModelCreate create = SupplierAttributeModelCreate::create();
        create.code = m_code->text();
        create.name = m_name->text();
        TypedDataGuard::holdUntilAnswered(this,
                                          SupplierService::createSupplierAttributeModel(create)
                                              .then(this, finish));
    }
}

} // namespace zavo

#include "moc_supplier_attribute_list_modal.cpp"
