#include "pages/arrival/arrival_detail_view/arrival_general_view.h"

#include "components/zavo_text_form.h"
#include "theme/components/zavo_shadow_container.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "validators/zavo_validators.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace zavo {

ArrivalGeneralView::ArrivalGeneralView(ArrivalDetailChangeNotifier &notifier, QWidget *parent)
    : RecordFormTab(notifier, parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("ArrivalGeneralView"));
    const Scale scale = Scale::of(this);
    m_orderReference = textField(QStringLiteral("orderReference"),
                                 tx("Order reference", "Référence commande"),
                                 50);
    auto *reception = textField(QStringLiteral("receptionInfo"),
                                tx("Reception information", "Informations de réception"),
                                250);
    auto *lastname = textField(QStringLiteral("contactLastname"), tx("Contact", "Contact"), 80);
    auto *phone = textField(QStringLiteral("contactPhone"), tx("Phone", "Téléphone"), 30);
    auto *email = textField(QStringLiteral("contactEmail"), tx("E-mail", "E-mail"), 120);
    // The supplier's documents are mailed to this address: a wrong one is refused.
    email->setApplyValidators(true);
    email->setValidator(&ZavoValidators::isEmailValidator);
    email->setShowErrorText(true);
    checkField(email);
    auto *remark = textField(QStringLiteral("remark"), tx("Remark", "Remarque"), 500);
    m_fields = {m_orderReference, reception, lastname, phone, email, remark};

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(int(scale.sw(12)));
    grid->setVerticalSpacing(int(scale.sh(12)));
    grid->addWidget(m_orderReference, 0, 0);
    grid->addWidget(lastname, 0, 1);
    grid->addWidget(phone, 1, 0);
    grid->addWidget(email, 1, 1);
    grid->addWidget(reception, 2, 0, 1, 2);
    grid->addWidget(remark, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto *content = new QWidget;
    content->setLayout(grid);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(section(tx("Order", "Commande"), content));
    layout->addStretch(1);
    for (int i = 1; i < m_fields.size(); ++i)
        setTabOrder(m_fields[i - 1], m_fields[i]);
    initFormViewPage(&notifier);
}

void ArrivalGeneralView::updateControllersValue()
{
    refreshLock();
}

void ArrivalGeneralView::refreshLock()
{
    const auto &header = m_notifier.object();
    const bool locked = header && (header->invoiceId.has_value() || header->status == QLatin1String("V"));
    for (ZavoTextForm *field : m_fields)
        field->setReadOnly(locked);
}

} // namespace zavo
