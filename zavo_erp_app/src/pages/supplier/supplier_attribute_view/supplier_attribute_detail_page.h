#pragma once

// One supplier attribute model with its attributes ("/supplier/attribute/
// detail", extra: the model or its JSON object). Each attribute shows its
// input as the sheet does (empty) and a delete button; "Ajouter un attribut"
// opens the attribute form. Every change saves the model's whole list, then
// reads the model again: the page shows the server's state.
#include "models/supplier/supplier_attribute_model.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace zavo {

class ZavoTextForm;

class SupplierAttributeDetailPage : public QWidget
{
    Q_OBJECT
public:
    explicit SupplierAttributeDetailPage(SupplierAttributeModel model, QWidget *parent = nullptr);

    bool isLoaded() const { return m_loaded; }
    bool isBusy() const { return m_busy; }
    const std::optional<SupplierAttributeModel> &model() const { return m_model; }
    // "Attribut(s) du modèle - CODE name" (an internal model: its module).
    static QString titleOf(const SupplierAttributeModel &model);

    void reloadAttributeModel();
    // True once the model is saved with the attribute.
    QFuture<bool> addAttribute(const SupplierAttribute &attribute);
    void deleteAttribute(qsizetype position);
    void openAttributeForm();

signals:
    void reloaded(bool found);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();
    // True when the server took the model's list.
    QFuture<bool> saveThenReload();
    void leave();

    qint64 m_id = 0;
    bool m_loaded = false;
    bool m_busy = false;
    std::optional<SupplierAttributeModel> m_model;
    QStackedLayout *m_pages = nullptr;
    QLabel *m_title = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QPointer<QWidget> m_content;
};

// The form of a new attribute: title, type and the required switch. "Ajouter"
// hands the attribute to its store (the page's save of the model) and closes
// the dialog once it is stored; a refused save keeps the form as typed.
class SupplierAttributeAttributeView : public QWidget
{
    Q_OBJECT
public:
    using Store = std::function<QFuture<bool>(const SupplierAttribute &)>;

    explicit SupplierAttributeAttributeView(Store store, QWidget *parent = nullptr);
    void submit();

    ZavoTextForm *titleField() const { return m_title; }
    QComboBox *typeField() const { return m_type; }

private:
    Store m_store;
    bool m_storing = false;
    ZavoTextForm *m_title = nullptr;
    QComboBox *m_type = nullptr;
    QLabel *m_typeError = nullptr;
    bool m_required = false;
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::SupplierAttribute)
