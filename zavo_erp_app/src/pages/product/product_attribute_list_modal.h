#pragma once

// The product attribute models, ten a page: "Ajouter" creates one, a row's
// menu renames it or deletes it (after a question; a refusal by the server
// keeps it on the list), a click or Enter on a row hands the model to the
// caller. Used as the page "/product/attribute/list" (a row opens its detail
// page) and as the picker of the product sheet's personal attributes tab.
// Adding, renaming and deleting follow the signed-in user's product right.
#include "components/data_list/zavo_data_list.h"
#include "helpers/deletion_in_flight.h"
#include "models/product/product_attribute_model.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace zavo {

class ZavoElevatedButton;

class ProductAttributeListModal : public QWidget
{
    Q_OBJECT
public:
    // Both receive the list itself (a widget of the dialog that holds it).
    using OnChosen = std::function<void(const ProductAttributeModel &, QWidget *list)>;
    using OnEscape = std::function<void(QWidget *list)>;

    ProductAttributeListModal(OnChosen onChosen, OnEscape onEscape, QWidget *parent = nullptr);
    ~ProductAttributeListModal() override;

    ZavoDataList<ProductAttributeModel> *list() const { return m_list; }
    // None without the right to create a model.
    ZavoElevatedButton *addButton() const { return m_add; }
    ZavoDataListController<ProductAttributeModel> &listController() { return *m_controller; }

    void reload();
    // Opens the model dialog: creation without a model, renaming with one.
    void openModelView(const std::optional<ProductAttributeModel> &model);
    void deleteModel(const ProductAttributeModel &model);
    // Shown as a route page: the back arrow, another section, signing out and
    // closing the window wait for a deletion under way.
    void guardWaysOut();

signals:
    void reloaded();

private:
    QFuture<std::optional<ZavoList<ProductAttributeModel>>> loadPage(const ZavoFilterMap &filters);

    OnChosen m_onChosen;
    OnEscape m_onEscape;
    std::unique_ptr<ZavoDataListController<ProductAttributeModel>> m_controller;
    ZavoDataList<ProductAttributeModel> *m_list = nullptr;
    DeletionInFlight m_deletion;
    ZavoElevatedButton *m_add = nullptr;
};

} // namespace zavo
