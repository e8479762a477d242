#include "pages/sale/sale_detail_view/general/sale_general_view.h"

#include "components/zavo_text_form.h"
#include "theme/components/zavo_shadow_container.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "validators/zavo_validators.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace zavo {

SaleGeneralView::SaleGeneralView(SaleDetailChangeNotifier &provider, QWidget *parent)
    : RecordFormTab(provider, parent)
    , m_provider(provider)
{
    setObjectName(QStringLiteral("SaleGeneralView"));
    const Scale scale = Scale::of(this);
    m_orderReference = textField(QStringLiteral("orderReference"),
                                 tx("Customer reference", "Référence client"),
                                 50);
    auto *lastname = textField(QStringLiteral("contactLastname"), tx("Contact", "Contact"), 80);
    auto *phone = textField(QStringLiteral("contactPhone"), tx("Phone", "Téléphone"), 30);
    auto *email = textField(QStringLiteral("contactEmail"), tx("E-mail", "E-mail"), 120);
    // An address that cannot receive the documents mailed to the contact is refused.
    email->setApplyValidators(true);
    email->setValidator(&ZavoValidators::isEmailValidator);
    email->setShowErrorText(true);
    checkField(email);
    auto *instructions = textField(QStringLiteral("deliveryInstructions"),
                                   tx("Delivery instructions", "Instructions de livraison"),
                                   250);
    auto *remark = textField(QStringLiteral("remark"), tx("Remark", "Remarque"), 500);
    m_fields = {m_orderReference, lastname, phone, email, instructions, remark};

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(int(scale.sw(12)));
    grid->setVerticalSpacing(int(scale.sh(12)));
    grid->addWidget(m_orderReference, 0, 0);
    grid->addWidget(lastname, 0, 1);
    grid->addWidget(phone, 1, 0);
    grid->addWidget(email, 1, 1);
    grid->addWidget(instructions, 2, 0, 1, 2);
    grid->addWidget(remark, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto *content = new QWidget;
    content->setLayout(grid);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(section(tx("Order", "Commande"), content));
    layout->addStretch(1);
    setTabOrder(m_orderReference, lastname);
    setTabOrder(lastname, phone);
    setTabOrder(phone, email);
    setTabOrder(email, instructions);
    setTabOrder(instructions, remark);
    initFormViewPage(&provider);
}

void SaleGeneralView::updateControllersValue()
{
    refreshLock();
}

void SaleGeneralView::refreshLock()
{
    const bool invoiced = m_provider.object() && m_provider.object()->invoiceId.has_value();
    for (ZavoTextForm *field : m_fields)
        field->setReadOnly(invoiced);
}

} // namespace zavo
