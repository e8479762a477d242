#pragma once

// The barcode dialog: code, label and type of one barcode; it closes with the
// edited record (the given one, changed) or with nothing.
#include "models/product/product_sub_records.h"

#include <QWidget>

#include <optional>

class QComboBox;

namespace zavo {

class ZavoElevatedButton;
class ZavoTextForm;

class BarcodeView : public QWidget
{
    Q_OBJECT
public:
    explicit BarcodeView(std::optional<ProductBarcode> barcode, QWidget *parent = nullptr);

    bool isNew() const { return m_isNew; }
    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *labelField() const { return m_label; }
    QComboBox *typeChoice() const { return m_type; }
    ZavoElevatedButton *confirmButton() const { return m_confirm; }
    // The record the confirmation gives; none while the form is invalid.
    std::optional<ProductBarcode> confirmed();

private:
    bool m_isNew;
    ProductBarcode m_barcode;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_label = nullptr;
    QComboBox *m_type = nullptr;
    ZavoElevatedButton *m_confirm = nullptr;
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::ProductBarcode)
