#include "pages/product/product_detail_view/sub_page/supplier_reference_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/product_sheet_rules.h"
#include "l10n/tx.h"
#include "pages/product/product_detail_view/product_record_texts.h"
#include "pages/supplier/supplier_list_modal.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"
#include "validators/zavo_validators.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

std::shared_ptr<ZavoNumberTextInputFormatter> referenceFormatter(int decimals)
{
    return std::make_shared<ZavoNumberTextInputFormatter>(decimals, ZavoNumberFormatterOptions{});
}

QString referenceNumberText(std::optional<double> value)
{
    return value ? ProductSheetRules::fieldDecimal(*value) : QString();
}

} // namespace

SupplierReferenceView::SupplierReferenceView(std::optional<ProductSupplierReference> reference,
                                             QList<ProductSupplierReference> references,
                                             const QString &defaultLabel1,
                                             QWidget *parent)
    : QWidget(parent)
    , m_isNew(!reference)
    , m_record(reference.value_or(ProductSupplierReference::create()))
    , m_references(std::move(references))
{
    setObjectName(QStringLiteral("supplierReferenceView"));
    const Scale scale = Scale::of(this);
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(tx("Supplier reference", "Référence fournisseur"));
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setHorizontalSpacing(int(scale.sw(12)));
    grid->setVerticalSpacing(int(scale.sh(10)));

    auto required = [](ZavoTextForm *field) {
        field->setValidator(&ZavoValidators::isNullOrEmptyValidatorNoMessage);
        field->setShowErrorText(false);
    };
    m_supplierCode = new ZavoTextForm(tx("Supplier code", "Code fournisseur"), content);
    m_supplierCode->setObjectName(QStringLiteral("supplierReferenceSupplierCode"));
    m_supplierCode->setReadOnly(true);
    required(m_supplierCode);
    if (m_isNew) {
        connect(m_supplierCode,
                &ZavoTextForm::tapped,
                this,
                &SupplierReferenceView::onSupplierSelection);
        connect(m_supplierCode,
                &ZavoTextForm::doubleTapped,
                this,
                &SupplierReferenceView::onSupplierSelection);
    }
    m_supplierName = new ZavoTextForm(tx("Supplier name", "Nom fournisseur"), content);
    m_supplierName->setObjectName(QStringLiteral("supplierReferenceSupplierName"));
    m_supplierName->setReadOnly(true);
    required(m_supplierName);
    m_reference = new ZavoTextForm(tx("Supplier ref.", "Réf. fournisseur"), content);
    m_reference->setObjectName(QStringLiteral("supplierReferenceReference"));
    m_reference->setMaxLength(15);
    m_label1 = new ZavoTextForm(tx("Label", "Libellé") + QStringLiteral(" 1"), content);
    m_label1->setObjectName(QStringLiteral("supplierReferenceLabel1"));
    m_label1->setMaxLength(50);
    required(m_label1);
    m_label2 = new ZavoTextForm(tx("Label", "Libellé") + QStringLiteral(" 2"), content);
    m_label2->setObjectName(QStringLiteral("supplierReferenceLabel2"));
    m_label2->setMaxLength(100);

    m_unitId = new QLineEdit(content);
    m_unitId->hide();
    ZavoTextFormSelectorOptions unit;
    unit.label = tx("Buy unit", "Unité d'achat");
    unit.listType = ETypeList::unit;
    unit.idController = m_unitId;
    unit.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        if (!item)
            return;
        Unit shown;
        shown.code = item->code;
        shown.name = item->name;
        m_record.buyUnit = shown;
    };
    m_unit = new ZavoTextFormSelector(unit, content);
    m_unit->setObjectName(QStringLiteral("supplierReferenceUnit"));

    m_price = new ZavoNumberForm(tx("Purchase price", "Tarif d'achat"), content);
    m_price->setObjectName(QStringLiteral("supplierReferencePrice"));
    m_price->setFormatter(referenceFormatter(5));
    required(m_price);
    m_minimum = new ZavoNumberForm(tx("Minimum purchase quantity", "Quantité minimum d'achat"),
                                   content);
    m_minimum->setObjectName(QStringLiteral("supplierReferenceMinimum"));
    m_minimum->setFormatter(referenceFormatter(5));
    m_delivery = new ZavoNumberForm(tx("Delivery time (days)", "Délai de livraison (jours)"),
                                    content);
    m_delivery->setObjectName(QStringLiteral("supplierReferenceDelivery"));
    m_delivery->setFormatter(referenceFormatter(0));

    if (m_isNew) {
        m_label1->setText(defaultLabel1);
    } else {
        const SupplierDisplay supplier = supplierDisplay(m_record.supplier);
        m_supplierCode->setText(supplier.code);
        m_supplierName->setText(supplier.companyName);
        m_reference->setText(m_record.supplierReference);
        m_label1->setText(m_record.label1);
        m_label2->setText(m_record.label2);
        m_unitId->setText(m_record.buyUnitId ? QString::number(*m_record.buyUnitId) : QString());
        m_price->setText(referenceNumberText(m_record.buyTariff));
        m_minimum->setText(referenceNumberText(m_record.minimumOrderQuantity));
        m_delivery->setText(m_record.deliveryTime ? QString::number(*m_record.deliveryTime)
                                                  : QString());
    }

    m_confirm = new ZavoElevatedButton(m_isNew ? tx("Add", "Ajouter") : tx("Update", "Modifier"),
                                       content);
    m_confirm->setObjectName(QStringLiteral("supplierReferenceConfirm"));
    connect(m_confirm, &QAbstractButton::clicked, this, [this] {
        if (const auto record = confirmed())
            DialogHelper::closeWith(this, *record);
    });

    grid->addWidget(m_supplierCode, 0, 0);
    grid->addWidget(m_supplierName, 0, 1);
    grid->addWidget(m_reference, 1, 0);
    grid->addWidget(m_unit, 1, 1);
    grid->addWidget(m_label1, 2, 0, 1, 2);
    grid->addWidget(m_label2, 3, 0, 1, 2);
    grid->addWidget(m_price, 4, 0);
    grid->addWidget(m_minimum, 4, 1);
    grid->addWidget(m_delivery, 5, 0);
    grid->addWidget(m_confirm, 6, 1, Qt::AlignRight);
    card->setContent(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    setMinimumWidth(int(scale.sw(760)));
}

bool SupplierReferenceView::chooseSupplier(const Supplier &supplier)
{
    for (const ProductSupplierReference &other : m_references)
        if (other.supplierId == supplier.id)
            return false;
    m_record.supplierId = supplier.id;
    m_record.supplier = supplierRecord(supplier);
    m_supplierCode->setText(supplier.code);
    m_supplierName->setText(supplier.companyName);
    return true;
}

void SupplierReferenceView::onSupplierSelection()
{
    const Scale scale = Scale::of(this);
    QPointer<SupplierReferenceView> self(this);
    auto holder = std::make_shared<QPointer<QWidget>>();
    EntityListOptions<Supplier> options;
    options.pageSize = 15;
    // A supplier that already has a reference leaves the list open.
    options.picker = true;
    options.onSelect = [self, holder](const Supplier &supplier, int) {
        if (self && *holder && self->chooseSupplier(supplier))
            DialogHelper::close(*holder);
    };
    auto *list = new SupplierListModal(options);
    list->setObjectName(QStringLiteral("supplierReferencePicker"));
    *holder = list;
    const QSizeF area = ZavoTheme::getModalContentSize(this);
    list->setMinimumSize(QSize(int(area.width()), int(area.height() - scale.sh(200))));
    DialogHelper::customDialog(this,
                               new ZavoDialogModalHeader(
                                   tx("Supplier selection", "Sélection fournisseur")),
                               list);
}

std::optional<ProductSupplierReference> SupplierReferenceView::confirmed()
{
    bool valid = true;
    for (ZavoTextForm *field : {static_cast<ZavoTextForm *>(m_supplierCode),
                                m_supplierName,
                                m_label1,
                                static_cast<ZavoTextForm *>(m_price)})
        valid = !field->validate() && valid;
    if (!m_unit->codeText().trimmed().isEmpty() && m_unitId->text().isEmpty())
        valid = false;
    if (!valid)
        return std::nullopt;
    const auto five = referenceFormatter(5);
    m_record.supplierReference = m_reference->text();
    m_record.label1 = m_label1->text();
    m_record.label2 = m_label2->text();
    bool ok = false;
    const qint64 unitId = m_unitId->text().toLongLong(&ok);
    m_record.buyUnitId = ok ? std::optional<qint64>(unitId) : std::nullopt;
    m_record.buyTariff = five->formatToDouble(m_price->text()).value_or(0);
    m_record.minimumOrderQuantity = five->formatToDouble(m_minimum->text()).value_or(0);
    const qint64 days = m_delivery->text().toLongLong(&ok);
    m_record.deliveryTime = ok ? std::optional<qint64>(days) : std::nullopt;
    return m_record;
}

} // namespace zavo

#include "moc_supplier_reference_view.cpp"
