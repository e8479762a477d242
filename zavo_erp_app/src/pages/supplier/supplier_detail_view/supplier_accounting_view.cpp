#include "pages/supplier/supplier_detail_view/supplier_accounting_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "pages/partner/partner_account_list.h"
#include "pages/supplier/supplier_list_modal.h"

#include <QGridLayout>

namespace zavo {

SupplierAccountingView::SupplierAccountingView(SupplierDetailChangeNotifier &notifier,
                                               QWidget *parent)
    : SupplierSheetTab(notifier, parent)
{
    setObjectName(QStringLiteral("SupplierAccountingView"));
    const Scale scale = Scale::of(this);
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(int(scale.sf(12)));
    grid->addWidget(section(tx("Taxes and similar", "Taxes et assimilés"), buildTaxes()), 0, 0);
    grid->addWidget(section(tx("Bank infos", "Informations bancaires"), bankPart(false)), 0, 1);
    grid->addWidget(section(tx("Accounting", "Comptabilité"), buildAccounts()), 1, 0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    showAfterAccountLength(content, [this] {
        m_initialized = true;
        emit initialized();
    });
    initFormViewPage(&m_notifier);
}

QWidget *SupplierAccountingView::buildTaxes()
{
    return panelColumn(taxFields(ETypeList::taxSupplierProfile));
}

void SupplierAccountingView::updateIban()
{
    if (const std::optional<QString> iban = ibanOfFields(true))
        showIban(*iban);
}

void SupplierAccountingView::updateControllersValue()
{
    showStoredIban();
}

QWidget *SupplierAccountingView::buildAccounts()
{
    AccountsOptions options;
    options.listButtonSuffix = QStringLiteral("Suppliers");
    options.quietWhenUnchanged = true;
    options.vatRights = {.add = true, .edit = true};
    options.openList = [this](const QString &filterKey, const QString &label, const QString &account) {
        openSuppliersByAccount(filterKey, label, account);
    };
    const AccountFields fields = accountFields(options);
    return panelColumn({panelRow({{fields.account, 1}, {fields.deposit, 1}}), fields.charge, fields.vat});
}

void SupplierAccountingView::openSuppliersByAccount(const QString &filterKey,
                                                    const QString &label,
                                                    const QString &value)
{
    showAccountList(new SupplierListModal(
                        partner_accounts::sharingAccount<Supplier>(filterKey, label, value)),
                    label);
}

} // namespace zavo

#include "moc_supplier_accounting_view.cpp"
