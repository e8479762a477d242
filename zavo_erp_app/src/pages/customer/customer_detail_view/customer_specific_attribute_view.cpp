#include "pages/customer/customer_detail_view/customer_specific_attribute_view.h"

#include "components/zavo_text_form.h"
#include "helpers/customer_attribute_helper.h"
#include "l10n/tx.h"
#include "theme/components/zavo_shadow_container.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

CustomerSpecificAttributeView::CustomerSpecificAttributeView(CustomerDetailChangeNotifier &notifier,
                                                             QWidget *parent)
    : CustomerSheetTab(notifier, parent)
{
    setObjectName(QStringLiteral("CustomerSpecificAttributeView"));
    addScrolledSection(tx("Specific attributes", "Attributs spécifiques"), m_sections);
    initFormViewPage(&m_notifier);
}

bool CustomerSpecificAttributeView::validateAttributes()
{
    return validateTab();
}

void CustomerSpecificAttributeView::updateControllersValue()
{
    // The inputs are made once the customer is there; later changes of the
    // record come from the inputs themselves.
    if (!m_built && customer())
        rebuild();
}

void CustomerSpecificAttributeView::rebuild()
{
    m_built = true;
    QVBoxLayout *column = renewContent(m_sections, m_content);

    const Customer *current = customer();
    QList<qsizetype> shown;
    if (current && current->customerAttributeModels)
        for (qsizetype i = 0; i < current->customerAttributeModels->size(); ++i)
            if ((*current->customerAttributeModels)[i].internal)
                shown << i;
    if (shown.isEmpty()) {
        auto *none = new QLabel(tx(" No specific attributes for this client.",
                                   "Aucun attribut spécifique pour ce client."),
                                m_content);
        none->setObjectName(QStringLiteral("attributesEmpty"));
        column->addWidget(none);
        return;
    }
    QPointer<CustomerSpecificAttributeView> self(this);
    for (const qsizetype index : shown) {
        const auto model = [self, index]() -> CustomerAttributeModel * {
            Customer *edited = self ? self->editedCustomer() : nullptr;
            if (!edited || !edited->customerAttributeModels
                || index >= edited->customerAttributeModels->size())
                return nullptr;
            return &(*edited->customerAttributeModels)[index];
        };
        const auto changed = afterAttributeChange([this] { rebuild(); });
        QList<ZavoTextForm *> checked;
        QWidget *inputs = CustomerAttributeHelper::buildCustomerAttributeValues(m_content,
                                                                                model,
                                                                                changed,
                                                                                &checked);
        for (ZavoTextForm *field : checked)
            checkField(field);
        const QString title = CustomerAttributeHelper::modelTitle(
            (*current->customerAttributeModels)[index].code);
        column->addWidget(section(title, inputs));
    }
}

} // namespace zavo

#include "moc_customer_specific_attribute_view.cpp"
