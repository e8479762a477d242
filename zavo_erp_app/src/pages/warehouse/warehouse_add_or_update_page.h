#pragma once

// The form of the dialogs "Création de dépôt" and "Edition de dépôt": a new
// warehouse's code, name and type, or a new name for an existing one. It
// closes its dialog once the server has stored the warehouse.
#include "models/stock/warehouse.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace zavo {

class ZavoElevatedButton;

class WarehouseAddOrUpdatePage : public QWidget
{
    Q_OBJECT
public:
    WarehouseAddOrUpdatePage(std::optional<Warehouse> warehouse,
                             bool customsEnabled,
                             QWidget *parent = nullptr);

    bool isNew() const { return !m_warehouse; }
    QLineEdit *codeField() const { return m_code; }
    QLineEdit *nameField() const { return m_name; }
    QComboBox *typeBox() const { return m_type; }
    ZavoElevatedButton *submitButton() const { return m_submit; }

    void submit();

signals:
    void saved(const Warehouse &warehouse);

private:
    std::optional<Warehouse> m_warehouse;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_type = nullptr;
    QLabel *m_codeError = nullptr;
    QLabel *m_typeError = nullptr;
    ZavoElevatedButton *m_submit = nullptr;
};

} // namespace zavo
