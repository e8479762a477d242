#pragma once

// The material-balance dialog: a period (this month at opening), an optional
// scope (family, sub-family of that family, product, warehouse) and the level
// of detail; "PDF" previews the server's document, "Excel" saves its
// spreadsheet. The dialog stays open after each document.
#include "models/product/product.h"
#include "models/stock/material_balance_parameters.h"

#include <QDate>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zavo {

class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoProductSelector;
class ZavoTextFormSelector;

class ProductMaterialBalanceDocumentView : public QWidget
{
    Q_OBJECT
public:
    explicit ProductMaterialBalanceDocumentView(QWidget *parent = nullptr);
    // Same, opened on `today` (the period is that day's month).
    ProductMaterialBalanceDocumentView(const QDate &today, QWidget *parent = nullptr);

    static void open(QWidget *context);
    // The first and the last day of `today`'s month.
    static std::pair<QDate, QDate> monthOf(const QDate &today);

    const std::optional<QDate> &start() const { return m_start; }
    const std::optional<QDate> &end() const { return m_end; }
    bool isDetailed() const { return m_detailed; }
    ZavoDateFormField *startField() const { return m_startField; }
    ZavoDateFormField *endField() const { return m_endField; }
    ZavoTextFormSelector *familyField() const { return m_family; }
    ZavoTextFormSelector *subFamilyField() const { return m_subFamily; }
    QLineEdit *familyId() const { return m_familyId; }
    QLineEdit *subFamilyId() const { return m_subFamilyId; }
    QLineEdit *warehouseId() const { return m_warehouseId; }
    QPushButton *summaryButton() const { return m_summary; }
    QPushButton *detailedButton() const { return m_detailedButton; }
    QLabel *hint() const { return m_hint; }
    ZavoElevatedButton *pdfButton() const { return m_pdf; }
    ZavoElevatedButton *excelButton() const { return m_excel; }

    void setStart(const std::optional<QDate> &date);
    void setEnd(const std::optional<QDate> &date);
    void setProduct(const std::optional<Product> &product);
    void setDetailed(bool detailed);
    // The request the form describes; none while a date is missing.
    std::optional<MaterialBalanceParameters> buildParameters() const;
    void generate(bool spreadsheet);

private:
    void build(const QDate &today);

    std::optional<QDate> m_start;
    std::optional<QDate> m_end;
    std::optional<Product> m_product;
    bool m_detailed = false;
    bool m_generating = false;
    ZavoDateFormField *m_startField = nullptr;
    ZavoDateFormField *m_endField = nullptr;
    QLineEdit *m_familyId = nullptr;
    QLineEdit *m_subFamilyId = nullptr;
    QLineEdit *m_warehouseId = nullptr;
    ZavoTextFormSelector *m_family = nullptr;
    ZavoTextFormSelector *m_subFamily = nullptr;
    ZavoTextFormSelector *m_warehouse = nullptr;
    ZavoProductSelector *m_productField = nullptr;
    QPushButton *m_summary = nullptr;
    QPushButton *m_detailedButton = nullptr;
    QLabel *m_hint = nullptr;
    ZavoElevatedButton *m_pdf = nullptr;
    ZavoElevatedButton *m_excel = nullptr;
};

} // namespace zavo
