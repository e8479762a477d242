/*
 * Edits the settings of an EDI import and reports them to its owner as one whole configuration.
 * m_inputs holds what the owner last passed in, m_config what the panel currently reports; user
 * changes go to m_config alone. Each field's callback updates its part of m_config and ends in
 * report(), unless the panel is read-only. setInputs() compares new inputs with the previous ones
 * and touches just the parts that differ.
 */
#include "components/edi/zavo_edi_import_config_view.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/selectors/zavo_customer_selector.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "extensions/scale.h"
#include "l10n/tx.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

namespace zavo {

namespace {

EdiImportConfigInputs ediInputsOf(const QString &format, bool searchBySupplierReference)
{
    EdiImportConfigInputs inputs;
    inputs.format = format;
    inputs.searchBySupplierReference = searchBySupplierReference;
    return inputs;
}

// The segment as the panel holds it before the user picks one: its id only.
ValueItem ediSegmentPlaceholder(qint64 id)
{
    ValueItem item;
    item.id = id;
    item.actif = true;
    return item;
}

// Tells "no partner" from "partner not read yet": no id gives an empty optional, while id 42 gives
// a partner holding 42 and otherwise its default fields.
template<class Partner>
std::optional<Partner> partnerPlaceholder(std::optional<qint64> id)
{
    if (!id)
        return std::nullopt;
    Partner partner;
    partner.id = *id;
    return partner;
}

} // namespace

// The first text of each pair is the value stored in the configuration, the second the label shown
// in the dropdown.
QList<QPair<QString, QString>> ZavoEdiImportConfigView::formats()
{
    return {{QStringLiteral("QTR-DE-LA-VORSETTE"), QStringLiteral("DE LA VORSETTE")},
            {QStringLiteral("QTR-MARVELIN"), QStringLiteral("MARVELIN")}};
}

ZavoEdiImportConfigView::ZavoEdiImportConfigView(const QString &format,
                                                 bool searchBySupplierReference,
                                                 OnChanged onChanged,
                                                 QWidget *parent)
    : ZavoEdiImportConfigView(ediInputsOf(format, searchBySupplierReference),
                              std::move(onChanged),
                              parent)
{}

ZavoEdiImportConfigView::ZavoEdiImportConfigView(EdiImportConfigInputs inputs,
                                                 OnChanged onChanged,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("ZavoEdiImportConfigView"));
    // Filled before the fields are built, because every callback reports the whole of m_config and
    // not just its own part.
    m_config.format = m_inputs.format;
    m_config.searchBySupplierReference = m_inputs.searchBySupplierReference;
    // A partner given by id is reported by that id alone until its selector
    // has read it (the supplier's only once the switch is on), so that an owner
    // saving meanwhile keeps the stored partner instead of clearing it.
    m_config.customer = partnerPlaceholder<Customer>(m_inputs.customerId);
    m_config.supplier = partnerPlaceholder<Supplier>(m_inputs.supplierId);
    const Scale scale = Scale::of(this);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(int(scale.sh(10)));
    buildFormat(m_column);
    buildSegmentAndCustomer(m_column);
    m_search = new ZavoSwitch(tx("Search for products by supplier reference",
                                 "Chercher les articles par référence fournisseur"),
                              m_inputs.searchBySupplierReference,
                              [this](bool on) {
                                  // The switch has already flipped when this runs, so a refused
                                  // change is put back: on arriving as true sets it to false
                                  // again.
                                  if (isReadOnly()) {
                                      m_search->setValue(!on);
                                      return;
                                  }
                                  setSearchBySupplierReference(on);
                              },
                              this);
    m_search->setObjectName(QStringLiteral("ediSearchBySupplierReference"));
    m_column->addWidget(m_search);
    // The initial supplier loads only once its field exists: with the switch on.
    showSupplierField(m_inputs.searchBySupplierReference);
    if (m_inputs.segmentId)
        setSegmentId(m_inputs.segmentId);
    applyReadOnly();
    // The owner's callback therefore runs once during construction, before the owner has a pointer
    // to this panel.
    report();
}

void ZavoEdiImportConfigView::buildFormat(QVBoxLayout *column)
{
    m_format = new ZavoDropdownButton(this);
    m_format->setObjectName(QStringLiteral("ediFormat"));
    QList<DropdownEntry> entries;
    for (const auto &[code, name] : formats())
        entries.append({code, name});
    m_format->setEntries(entries);
    // A format missing from formats() shows an empty face, but m_config keeps it and goes on
    // reporting it until another one is chosen.
    m_format->setValue(m_inputs.format);
    connect(m_format, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
        // An empty choice is ignored, so the user can replace the format but not clear it.
        if (isReadOnly() || !value.isValid() || value.toString().isEmpty())
            return;
        m_config.format = value.toString();
        report();
    });
    column->addWidget(m_format);
}

void ZavoEdiImportConfigView::buildSegmentAndCustomer(QVBoxLayout *column)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(int(Scale::of(this).sw(12)));
    // Never shown: it carries the segment's id to the selector, and setSegmentId() writes to it.
    m_segmentId = new QLineEdit(this);
    m_segmentId->hide();
    ZavoTextFormSelectorOptions segment;
    segment.label = QStringLiteral("Segment");
    segment.listType = ETypeList::saleSegment;
    segment.idController = m_segmentId;
    segment.applyValidators = false;
    segment.codeFlex = 1;
    segment.valueFlex = 1;
    segment.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        if (isReadOnly())
            return;
        // Replaces the placeholder with the submitted item; an empty one clears the segment.
        m_config.segment = item;
        report();
    };
    m_segment = new ZavoTextFormSelector(segment, this);
    m_segment->setObjectName(QStringLiteral("ediSegment"));
    row->addWidget(m_segment, 2);

    CustomerSelectorOptions customer;
    customer.initialCustomerId = m_inputs.customerId;
    // While the panel is read-only the selector's answer is dropped, and m_config keeps the
    // customer it had.
    m_customer = new ZavoCustomerSelector(customer, [this](const std::optional<Customer> &found) {
        if (!isReadOnly())
            setCustomer(found);
    });
    m_customer->setObjectName(QStringLiteral("ediCustomer"));
    row->addWidget(m_customer, 1);
    // Adding the row to the panel's column also makes the panel the parent of the customer
    // selector, which was created without one.
    column->addLayout(row);
}

// Creates the supplier field the first time the switch is on; after that it is only shown or
// hidden. The initial supplier is read from m_inputs at that moment, so m_inputs must be current
// before this is called.
void ZavoEdiImportConfigView::showSupplierField(bool on)
{
    if (on && !m_supplier) {
        SupplierSelectorOptions options;
        options.initialSupplierId = m_inputs.supplierId;
        m_supplier = new ZavoSupplierSelector(options, [this](const std::optional<Supplier> &found) {
            if (!isReadOnly())
                setSupplier(found);
        });
        m_supplier->setObjectName(QStringLiteral("ediSupplier"));
        // applyReadOnly() may have run before this field existed, so it takes over the current
        // state here.
        m_supplier->setSelectorEnabled(!isReadOnly());
        m_column->addWidget(m_supplier);
    }
    // Hidden, the supplier field keeps its supplier.
    if (m_supplier)
        m_supplier->setVisible(on);
}

// Does not report; the callers do that once they are done. For id 7, m_config gets a placeholder
// with id 7 and the hidden field the text "7". The text must be set before the selector is told to
// look at it.
void ZavoEdiImportConfigView::setSegmentId(std::optional<qint64> id)
{
    m_config.segment = id ? std::optional<ValueItem>(ediSegmentPlaceholder(*id)) : std::nullopt;
    m_segmentId->setText(id ? QString::number(*id) : QString());
    m_segment->idControllerChanged();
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

// Turning the switch off leaves m_config.supplier alone, so a reported configuration can hold a
// supplier while the search is off.
void ZavoEdiImportConfigView::setSearchBySupplierReference(bool on)
{
    m_config.searchBySupplierReference = on;
    m_search->setValue(on);
    showSupplierField(on);
    report();
}

// Compares with the previous inputs, not with what the user has picked. If the owner passed format
// A and the user chose B, passing A again changes nothing and B stays.
void ZavoEdiImportConfigView::setInputs(const EdiImportConfigInputs &inputs)
{
    // Exchanged before the steps below, since showSupplierField() takes the supplier id from
    // m_inputs: an id that arrives together with the switch is the one loaded.
    const EdiImportConfigInputs previous = std::exchange(m_inputs, inputs);
    bool changed = false;
    if (inputs.format != previous.format) {
        m_config.format = inputs.format;
        m_format->setValue(inputs.format);
        changed = true;
    }
    if (inputs.searchBySupplierReference != previous.searchBySupplierReference) {
        m_config.searchBySupplierReference = inputs.searchBySupplierReference;
        m_search->setValue(inputs.searchBySupplierReference);
        showSupplierField(inputs.searchBySupplierReference);
        changed = true;
    }
    if (inputs.segmentId != previous.segmentId) {
        setSegmentId(inputs.segmentId);
        changed = true;
    }
    if (inputs.customerId != previous.customerId) {
        if (!inputs.customerId) {
            m_config.customer.reset();
            m_customer->setText(QString());
        }
        changed = true;
    }
    if (inputs.supplierId != previous.supplierId) {
        if (!inputs.supplierId) {
            // Cleared even when the supplier field was never created, as the configuration may
            // hold a placeholder without it.
            m_config.supplier.reset();
            if (m_supplier)
                m_supplier->setText(QString());
        }
        changed = true;
    }
    applyReadOnly();
    // One report covers all the differences. A change of the read-only state alone causes none.
    if (changed)
        report();
}

// Goes through setInputs() with the other inputs unchanged, so the fields are locked or unlocked
// without a report.
void ZavoEdiImportConfigView::setReadOnly(bool readOnly)
{
    EdiImportConfigInputs inputs = m_inputs;
    inputs.readOnly = readOnly;
    setInputs(inputs);
}

void ZavoEdiImportConfigView::applyReadOnly()
{
    const bool readOnly = isReadOnly();
    // Disabling the dropdown also closes its menu if it is open.
    m_format->setEnabled(!readOnly);
    m_segment->setReadOnlyField(readOnly);
    m_customer->setSelectorEnabled(!readOnly);
    m_search->setEnabled(!readOnly);
    if (m_supplier)
        m_supplier->setSelectorEnabled(!readOnly);
}

void ZavoEdiImportConfigView::report()
{
    if (m_onChanged)
        m_onChanged(m_config);
}

} // namespace zavo

#include "moc_zavo_edi_import_config_view.cpp"
