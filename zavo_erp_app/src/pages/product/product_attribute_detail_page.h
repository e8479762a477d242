#pragma once

// The page of one product attribute model ("/product/attribute/detail", extra:
// the model): its attributes, each previewed with the input it gets on a
// product (typing there is never saved) and a delete button; "Ajouter un
// attribut" defines a new one. Each addition or deletion is saved at once
// (the whole list of attributes) and the model is then read again, so the
// page always shows the server's state: a refused change disappears. Adding
// and deleting update the model: without the product right to update, the
// page only shows it.
#include "models/product/product_attribute_model.h"

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;
class ZavoShadowContainer;

class ProductAttributeDetailPage : public QWidget
{
    Q_OBJECT
public:
    explicit ProductAttributeDetailPage(ProductAttributeModel model, QWidget *parent = nullptr);

    const ProductAttributeModel &model() const { return m_model; }
    bool isLoaded() const { return m_loaded; }
    bool isBusy() const { return m_busy; }
    // None without the right to update the model.
    ZavoElevatedButton *addButton() const { return m_add; }
    QToolButton *deleteButton(int index) const { return m_deleteButtons.value(index); }
    ZavoShadowContainer *card() const { return m_card; }

    void load();
    void openAttributeView();
    // True once the model is saved with the attribute.
    QFuture<bool> addAttribute(const ProductAttribute &attribute);
    // Asks first; the model is then saved without the attribute and read again.
    void deleteAttribute(int index);
    // Saves `attributes` as the model's whole list, then reads the model again;
    // true when the server took the list.
    QFuture<bool> saveAttributes(const QList<ProductAttribute> &attributes);

signals:
    void loaded();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showModel();
    void leave();

    ProductAttributeModel m_model;
    bool m_loaded = false;
    bool m_busy = false;
    bool m_mayUpdate = false;
    ZavoShadowContainer *m_card = nullptr;
    ZavoElevatedButton *m_add = nullptr;
    QPointer<QWidget> m_rows;
    QList<QToolButton *> m_deleteButtons;
};

} // namespace zavo
