#pragma once

// The supplier attribute models: the page of "/supplier/attribute/list" (a
// row opens the model's attributes) and the picker of the sheet's
// personalised attributes. "Ajouter" and a row's "Modifier" open the model
// form; "Supprimer" deletes the model at once; each reloads the list.
#include "components/data_list/zavo_data_list.h"
#include "helpers/deletion_in_flight.h"
#include "models/supplier/supplier_attribute_model.h"

#include <functional>
#include <memory>

namespace zavo {

class ZavoTextForm;

class SupplierAttributeListModal : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 10;

    // `onSelect` receives the chosen model and a widget inside the list (to
    // close the dialog it stands in); `onClose` is Escape's.
    SupplierAttributeListModal(std::function<void(const SupplierAttributeModel &, QWidget *)> onSelect,
                               std::function<void(QWidget *)> onClose,
                               QWidget *parent = nullptr);
    ~SupplierAttributeListModal() override;

    ZavoDataList<SupplierAttributeModel> *list() const { return m_list; }
    void reload();
    void openModelForm(const std::optional<SupplierAttributeModel> &model);
    void deleteModel(const SupplierAttributeModel &model);
    // Shown as a route page: the back arrow, another section, signing out and
    // closing the window wait for a deletion under way.
    void guardWaysOut();

private:
    QFuture<std::optional<ZavoList<SupplierAttributeModel>>> loadPage(const ZavoFilterMap &filters);

    std::function<void(const SupplierAttributeModel &, QWidget *)> m_onSelect;
    std::function<void(QWidget *)> m_onClose;
    std::unique_ptr<ZavoDataListController<SupplierAttributeModel>> m_controller;
    ZavoDataList<SupplierAttributeModel> *m_list = nullptr;
    DeletionInFlight m_deletion;
};

// The form of a new model (code and name) or of a model's new name.
class SupplierAttributeModelView : public QWidget
{
    Q_OBJECT
public:
    explicit SupplierAttributeModelView(std::optional<SupplierAttributeModel> model,
                                        QWidget *parent = nullptr);

    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *nameField() const { return m_name; }
    // Validates, sends the creation or the new name, and closes the dialog
    // once the server took it; a refusal is told and the dialog stays.
    void submit();

private:
    std::optional<SupplierAttributeModel> m_model;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_name = nullptr;
};

} // namespace zavo
