#include "components/edi/zavo_edi_import_config_view.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/selectors/zavo_customer_selector.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "extensions/scale.h"
#include "l10n/tx.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

namespace zavo {

QList<QPair<QString, QString>> ZavoEdiImportConfigView::formats()
{
    return {{QStringLiteral("QTR-DE-LA-VORSETTE"), QStringLiteral("DE LA VORSETTE")},
            {QStringLiteral("QTR-MARVELIN"), QStringLiteral("MARVELIN")}};
}

ZavoEdiImportConfigView::ZavoEdiImportConfigView(const QString &format,
                                                 bool searchBySupplierReference,
                                                 OnChanged onChanged,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("ZavoEdiImportConfigView"));
    m_config.format = format;
    m_config.searchBySupplierReference = searchBySupplierReference;
    const Scale scale = Scale::of(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(10)));

    column->addWidget(new QLabel(tx("Format", "Format")));
    m_format = new ZavoDropdownButton(this);
    m_format->setObjectName(QStringLiteral("ediFormat"));
    QList<DropdownEntry> entries;
    for (const auto &[code, name] : formats())
        entries.append({code, name});
    m_format->setEntries(entries);
    m_format->setValue(format);
    connect(m_format, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
        m_config.format = value.toString();
        report();
    });
    column->addWidget(m_format);

    m_segmentId = new QLineEdit(this);
    m_segmentId->hide();
    ZavoTextFormSelectorOptions segment;
    segment.label = QStringLiteral("Segment");
    segment.listType = ETypeList::saleSegment;
    segment.idController = m_segmentId;
    segment.applyValidators = false;
    segment.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        m_config.segment = item;
        report();
    };
    m_segment = new ZavoTextFormSelector(segment, this);
    m_segment->setObjectName(QStringLiteral("ediSegment"));
    column->addWidget(m_segment);

    m_customer = new ZavoCustomerSelector({}, [this](const std::optional<Customer> &customer) {
        setCustomer(customer);
    });
    m_customer->setObjectName(QStringLiteral("ediCustomer"));
    column->addWidget(m_customer);

    m_search = new ZavoSwitch(tx("Search for products by supplier reference",
                                 "Chercher les articles par référence fournisseur"),
                              searchBySupplierReference,
                              [this](bool on) { setSearchBySupplierReference(on); },
                              this);
    m_search->setObjectName(QStringLiteral("ediSearchBySupplierReference"));
    column->addWidget(m_search);

    m_supplier = new ZavoSupplierSelector({}, [this](const std::optional<Supplier> &supplier) {
        setSupplier(supplier);
    });
    m_supplier->setObjectName(QStringLiteral("ediSupplier"));
    m_supplier->setVisible(searchBySupplierReference);
    column->addWidget(m_supplier);

    report();
}

void ZavoEdiImportConfigView::setCustomer(const std::optional<Customer> &customer)
{
    m_config.customer = customer;
    report();
}

void ZavoEdiImportConfigView::setSupplier(const std::optional<Supplier> &supplier)
{
    m_config.supplier = supplier;
    report();
}

void ZavoEdiImportConfigView::setSearchBySupplierReference(bool on)
{
    m_config.searchBySupplierReference = on;
    m_search->setValue(on);
    // Hidden, the supplier field keeps its supplier.
    m_supplier->setVisible(on);
    report();
}

void ZavoEdiImportConfigView::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_format->setEnabled(!readOnly);
    m_segment->setReadOnlyField(readOnly);
    m_customer->setSelectorEnabled(!readOnly);
    m_search->setEnabled(!readOnly);
    m_supplier->setSelectorEnabled(!readOnly);
}

void ZavoEdiImportConfigView::report()
{
    if (m_onChanged)
        m_onChanged(m_config);
}

} // namespace zavo

#include "moc_zavo_edi_import_config_view.cpp"
