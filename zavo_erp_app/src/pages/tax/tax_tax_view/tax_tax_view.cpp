#include "pages/tax/tax_tax_view/tax_tax_view.h"

#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "services/tax/tax_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

TaxTaxView::TaxTaxView(std::optional<TaxTax> tax, bool customs, QWidget *parent)
    : QWidget(parent)
    , m_tax(std::move(tax))
{
    setObjectName(QStringLiteral("TaxTaxView"));
    const Scale scale = Scale::of(this);
    setMinimumWidth(int(scale.sw(420)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(12)));

    m_code = taxCodeField(this);
    m_code->setEnabled(isNew());
    m_name = taxNameField(tx("Name", "Nom"), this);
    column->addWidget(m_code);
    column->addWidget(m_name);
    if (m_tax) {
        m_code->setText(m_tax->code);
        m_name->setText(m_tax->name);
        m_chosen = taxTypeOf(m_tax->taxType);
    }
    if (customs) {
        QList<DropdownEntry> types;
        for (const TaxTypeEnum type : taxTypeValues())
            types.append({taxTypeCode(type), taxTypeCode(type)});
        auto *field = new ZavoDropdownButtonFormField(
            QStringLiteral("Type"),
            types,
            taxTypeCode(m_chosen),
            [this](const QVariant &value) {
                if (value.isValid())
                    m_chosen = taxTypeOf(value.toString());
            },
            this);
        field->setObjectName(QStringLiteral("taxType"));
        m_type = field->button();
        column->addWidget(field);
    }

    m_save = taxSaveButton(isNew(), this);
    connect(m_save, &QAbstractButton::clicked, this, &TaxTaxView::save);
    connect(m_save, &ZavoElevatedButton::enterPressed, this, &TaxTaxView::save);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    column->addLayout(buttons);

    connect(m_code, &ZavoTextForm::enterPressed, this, [this] {
        m_name->setFocus(Qt::OtherFocusReason);
    });
    connect(m_name, &ZavoTextForm::enterPressed, this, [this] {
        (m_type ? static_cast<QWidget *>(m_type) : m_save)->setFocus(Qt::OtherFocusReason);
    });
    QTimer::singleShot(0, this, [this] {
        (m_code->isEnabled() ? m_code : m_name)->setFocus(Qt::OtherFocusReason);
    });
}

bool TaxTaxView::validateForm()
{
    bool valid = true;
    if (isNew())
        valid = !m_code->validate().has_value() && valid;
    return !m_name->validate().has_value() && valid;
}

TaxTaxCreate TaxTaxView::createBody() const
{
    TaxTaxCreate body = TaxTaxCreate::create();
    body.code = m_code->text();
    body.name = m_name->text();
    body.taxType = taxTypeCode(m_chosen);
    return body;
}

TaxTaxUpdate TaxTaxView::updateBody() const
{
    TaxTaxUpdate body = TaxTaxUpdate::create();
    body.taxId = m_tax ? m_tax->id : 0;
    body.name = m_name->text();
    body.taxType = taxTypeCode(m_chosen);
    return body;
}

void TaxTaxView::save()
{
    if (m_saving.inFlight() || !validateForm())
        return;
    if (isNew())
        m_saving.send(this, TaxService::createTax(createBody()));
    else
        m_saving.send(this, TaxService::updateTax(updateBody()));
}

} // namespace zavo

#include "moc_tax_tax_view.cpp"
