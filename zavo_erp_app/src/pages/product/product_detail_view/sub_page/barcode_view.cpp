/*
 * Edits one barcode record through a small form and hands the record back on confirmation. The
 * constructor keeps its own copy of the given barcode, or one from ProductBarcode::create(), and
 * fills the fields only when editing. A click on the button calls confirmed(), which checks the
 * code and writes the fields into that copy; the dialog closes only when a record comes back.
 */
#include "pages/product/product_detail_view/sub_page/barcode_view.h"

#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "validators/zavo_validators.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

BarcodeView::BarcodeView(std::optional<ProductBarcode> barcode, QWidget *parent)
    : QWidget(parent)
    , m_isNew(!barcode)
    , m_barcode(barcode.value_or(ProductBarcode::create()))
{
    setObjectName(QStringLiteral("barcodeView"));
    const Scale scale = Scale::of(this);
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(tx("Barcode", "Code-barres"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(int(scale.sh(10)));

    m_code = new ZavoTextForm(tx("Barcode", "Code-barres"), content);
    m_code->setObjectName(QStringLiteral("barcodeCode"));
    m_code->setMaxLength(50);
    m_code->setValidator(&ZavoValidators::isNullOrEmptyValidatorNoMessage);
    m_code->setShowErrorText(false);
    m_label = new ZavoTextForm(tx("Label", "Libellé"), content);
    m_label->setObjectName(QStringLiteral("barcodeLabel"));
    m_label->setMaxLength(100);
    m_type = new QComboBox(content);
    m_type->setObjectName(QStringLiteral("barcodeType"));
    // The order fixes the indexes used below: QR code is 0, barcode is 1. The first entry added
    // becomes the current one, so a new record starts as a QR code.
    for (BarcodeTypeEnum type : {BarcodeTypeEnum::QRCode, BarcodeTypeEnum::BarCode})
        m_type->addItem(barcodeTypeCode(type), barcodeTypeCode(type));
    if (!m_isNew) {
        m_code->setText(m_barcode.identifier.value_or(QString()));
        m_label->setText(m_barcode.label1.value_or(QString()));
        // Every stored type that does not map to BarCode shows as index 0.
        m_type->setCurrentIndex(
            barcodeTypeForCode(m_barcode.barcodeType) == BarcodeTypeEnum::BarCode ? 1 : 0);
    }
    m_confirm = new ZavoElevatedButton(m_isNew ? tx("Add", "Ajouter") : tx("Update", "Modifier"),
                                       content);
    m_confirm->setObjectName(QStringLiteral("barcodeConfirm"));
    connect(m_confirm, &QAbstractButton::clicked, this, [this] {
        if (const auto record = confirmed())
            DialogHelper::closeWith(this, *record);
    });
    connect(m_code, &ZavoTextForm::enterPressed, m_label, [this] { m_label->setFocus(); });

    column->addWidget(m_code);
    column->addWidget(m_label);
    auto *typeCaption = new QLabel(QStringLiteral("Type"), content);
    column->addWidget(typeCaption);
    column->addWidget(m_type);
    column->addWidget(m_confirm, 0, Qt::AlignRight);
    card->setContent(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    setMinimumWidth(int(scale.sw(460)));
}

// The fields are written over m_barcode and a copy is returned, so what the form does not show
// stays as it was given.
std::optional<ProductBarcode> BarcodeView::confirmed()
{
    // validate() is true-like when the code is refused. Leaving here keeps m_barcode untouched.
    if (m_code->validate())
        return std::nullopt;
    m_barcode.identifier = m_code->text();
    // Mirrors the value_or() in the constructor: no label shows as an empty field, and an empty
    // field goes back to no label.
    m_barcode.label1 = m_label->text().isEmpty() ? std::nullopt
                                                 : std::optional<QString>(m_label->text());
    m_barcode.barcodeType = m_type->currentData().toString();
    return m_barcode;
}

} // namespace zavo

#include "moc_barcode_view.cpp"
