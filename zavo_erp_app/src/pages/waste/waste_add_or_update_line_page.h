#pragma once

// The content of the dialogs "Nouvelle ligne de déchet" and "Modifier la
// ligne": a product, its lot in the declaration's warehouse, a waste type and
// the quantities, converted by the product's (or lot's) packaging. "Confirmer"
// closes the dialog with the line, valued at its cost price times the quantity
// in the buy unit's base. Nothing is sent to the server here.
#include "models/waste/waste_declaration.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLineEdit;

namespace zavo {

class ZavoElevatedButton;
class ZavoLotSelector;
class ZavoNumberForm;
class ZavoNumberTextInputFormatter;
class ZavoProductSelector;
class ZavoTextForm;
class ZavoTextFormSelector;
class WasteOutline;

// The figures the quantities convert by.
struct WastePackaging
{
    std::optional<double> unitPerBox;
    std::optional<double> weightPerBox;
    std::optional<double> weightPerUnit;
};

// Where a line's value comes from: the buy unit, its base and the cost price.
struct WasteLinePricing
{
    qint64 buyUnitId = 0;
    std::optional<Unit> buyUnit;
    std::optional<double> costPrice;
    std::optional<QString> base; // "B", "U", "W" or none
};

class WasteAddOrUpdateLinePage : public QWidget
{
    Q_OBJECT
public:
    WasteAddOrUpdateLinePage(qint64 warehouseId,
                             std::optional<WasteDeclarationDetail> line,
                             QWidget *parent = nullptr);
    ~WasteAddOrUpdateLinePage() override;

    bool isUpdate() const { return m_line.has_value(); }
    bool lotEnabled() const;
    std::optional<QString> buyUnitBase() const;
    std::optional<WastePackaging> packagingSource() const;
    // The pricing source: the lot picked here, else the edited line, else the product.
    WasteLinePricing pricing() const;
    // The line "Confirmer" would give; none without product or waste type.
    std::optional<WasteDeclarationDetail> buildLine() const;

    // The value of a line: the cost price (when above 0) times the quantity
    // of the base's field ("B" boxes, "W" weight, otherwise units).
    static double valueOf(std::optional<double> costPrice,
                          const std::optional<QString> &base,
                          const QString &boxText,
                          const QString &unitText,
                          const QString &weightText);
    // A field's text as a number, "," read as the point; unreadable is 0.
    static double quantityOf(const QString &text);

    // What the selectors report, as they report it.
    void takeProduct(const std::optional<Product> &product);
    void takeLot(const std::optional<Lot> &lot);
    void takeWasteType(const std::optional<ValueItem> &item);
    void onBoxSubmitted(const QString &text);
    void onUnitSubmitted(const QString &text);
    void confirm();

    ZavoProductSelector *productField() const { return m_product; }
    ZavoLotSelector *lotField() const { return m_lot; }
    ZavoTextFormSelector *wasteTypeField() const { return m_wasteType; }
    ZavoNumberForm *boxField() const { return m_box; }
    ZavoNumberForm *unitField() const { return m_unit; }
    ZavoNumberForm *weightField() const { return m_weight; }
    ZavoTextForm *referenceField() const { return m_reference; }
    ZavoTextForm *notesField() const { return m_notes; }
    ZavoElevatedButton *confirmButton() const { return m_confirm; }
    // The quantity field drawn with the outline, none when no base is known.
    ZavoNumberForm *outlinedField() const;
    QWidget *initialFocus() const;

private:
    QWidget *buildQuantitiesRow();
    QWidget *buildOptionalRow();
    void initFormatters(const std::optional<Product> &product);
    void fillFromLine();
    void refresh();
    std::optional<qint64> productId() const;

    qint64 m_warehouseId = 0;
    std::optional<WasteDeclarationDetail> m_line;
    std::optional<Product> m_pickedProduct;
    std::optional<Lot> m_pickedLot;
    std::optional<qint64> m_wasteTypeId;
    std::optional<ValueItem> m_pickedWasteType;
    int m_unitDecimals = 3;
    int m_weightDecimals = 3;

    ZavoProductSelector *m_product = nullptr;
    ZavoLotSelector *m_lot = nullptr;
    QLineEdit *m_wasteTypeIdText = nullptr;
    ZavoTextFormSelector *m_wasteType = nullptr;
    ZavoNumberForm *m_box = nullptr;
    ZavoNumberForm *m_unit = nullptr;
    ZavoNumberForm *m_weight = nullptr;
    WasteOutline *m_boxOutline = nullptr;
    WasteOutline *m_unitOutline = nullptr;
    WasteOutline *m_weightOutline = nullptr;
    ZavoTextForm *m_reference = nullptr;
    ZavoTextForm *m_notes = nullptr;
    ZavoElevatedButton *m_confirm = nullptr;
};

} // namespace zavo
