#pragma once

#include "pages/customer/customer_detail_view/customer_sheet_tab.h"

#include <QMap>

class QLabel;
class QPushButton;

namespace zavo {

class ZavoSwitch;

// The sheet's "Accounting" tab: outstanding limits beside the balances the
// server computes, taxes, the manual blocking status, bank details with the
// IBAN computed from them, the accounting accounts and the factoring data.
class CustomerAccountingView : public CustomerSheetTab
{
    Q_OBJECT
public:
    explicit CustomerAccountingView(CustomerDetailChangeNotifier &notifier,
                                    QWidget *parent = nullptr);

    // "B" when a set limit is strictly below its balance (a missing balance
    // counts as 0), else "A".
    static QString outstandingState(const Customer &customer);
    // The field's text is a limit and the balance is strictly above it.
    static bool isOverMax(const QString &limitText, std::optional<double> balance);
    // An amount as its field takes it ("," or ".", "1 234,50" pasted); none
    // for a blank or unreadable text: no limit.
    static std::optional<double> amountValue(const QString &text);
    // The amount as the field shows it: two decimals, comma.
    static QString amountText(std::optional<double> value);

    bool isSettingLoaded() const { return m_loaded; }
    // The read-only field of the temporary unblocking key and its button.
    ZavoTextForm *unblockingKeyField() const { return m_unblockingKey; }
    QPushButton *unblockingKeyButton() const { return m_unblockingKeyButton; }
    std::optional<int> accountLength() const { return requiredAccountLength(); }

protected:
    void updateControllersValue() override;

private:
    QWidget *buildOutstanding();
    QWidget *buildTaxes();
    QWidget *buildAuthorizations();
    QWidget *buildAccounts();
    QWidget *buildFactor();
    ZavoTextForm *amountField(const QString &path, const QString &label);
    void setStatus(const QString &code);
    void refreshOutstanding();
    void openCustomersByAccount(const QString &filterKey,
                                const QString &title,
                                const QString &value);

    bool m_loaded = false;
    QMap<QString, QLabel *> m_stateBoxes;
    QList<QLabel *> m_balanceCaptions;
    QMap<QString, ZavoTextForm *> m_amounts;
    QMap<QString, QPushButton *> m_statusButtons;
    ZavoTextForm *m_unblockingKey = nullptr;
    QPushButton *m_unblockingKeyButton = nullptr;
    ZavoSwitch *m_exo = nullptr;
    ZavoSwitch *m_factorActive = nullptr;
};

} // namespace zavo
