#pragma once

// A warehouse field: the chosen warehouse's text in a read-only field and a
// search button that opens the warehouse list in a dialog ("Entrepôt" /
// "Warehouse"): the application's warehouse list page when one is installed
// (ListPickers), else a plain list of its own. A row chosen there is handed to
// the selection callback and its text, from the label callback, is shown.
#include "models/stock/warehouse.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QToolButton;

namespace zavo {

class ZavoTextForm;

class ZavoWarehouseSelector : public QWidget
{
    Q_OBJECT
public:
    using OnSelected = std::function<void(const Warehouse &)>;
    using Label = std::function<QString(const Warehouse &)>;

    ZavoWarehouseSelector(OnSelected onSelected, Label label, QWidget *parent = nullptr);

    // When false, F4, a double click and the search button do nothing.
    void setSelectorEnabled(bool enabled);
    bool isSelectorEnabled() const { return m_enabled; }
    // The list shows only the warehouses holding these lots / of these types.
    void setLots(std::optional<QStringList> lots) { m_lots = std::move(lots); }
    void setWarehouseTypes(std::optional<QStringList> types) { m_types = std::move(types); }

    // With it set, the list opens searching the user's default warehouse code.
    void setPrefillDefaultWarehouse(bool prefill) { m_prefill = prefill; }
    bool prefillsDefaultWarehouse() const { return m_prefill; }
    // The installed warehouse list then offers to create a warehouse.
    void setOffersCreation(bool offers) { m_offersCreation = offers; }

    ZavoTextForm *field() const { return m_field; }
    QToolButton *searchButton() const { return m_search; }
    void setText(const QString &text);
    QString text() const;

    // Opens the warehouse list; a chosen row is applied as a selection.
    void openList();
    // What choosing a row does.
    void select(const Warehouse &warehouse);

private:
    OnSelected m_onSelected;
    Label m_label;
    void openInstalledList(const QString &search);

    bool m_prefill = false;
    bool m_offersCreation = false;
    bool m_enabled = true;
    std::optional<QStringList> m_lots;
    std::optional<QStringList> m_types;
    ZavoTextForm *m_field = nullptr;
    QToolButton *m_search = nullptr;
};

} // namespace zavo
