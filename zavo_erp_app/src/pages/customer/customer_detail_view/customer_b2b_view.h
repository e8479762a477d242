#pragma once

// The customer sheet's order-portal tab: the customer's portal access with
// its own Save and history. It talks to the server on its own, outside the
// sheet's save, validation and modified state, and loads once per customer;
// the sheet asks before its unsaved edits are left, and the header's Save
// sends them too.
#include "helpers/queued_read.h"
#include "models/b2b/b2b_access.h"
#include "models/b2b/b2b_cart.h"
#include "models/b2b/b2b_catalogue.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QStackedLayout;
class QPlainTextEdit;

namespace zavo {

class CustomerB2bAccountsCard;
class CustomerB2bCartsCard;
class CustomerDetailChangeNotifier;
class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoNumberTextInputFormatter;
class ZavoTextFormSelector;
struct CustomerAddress;

class CustomerB2bView : public QWidget
{
    Q_OBJECT
public:
    explicit CustomerB2bView(CustomerDetailChangeNotifier &notifier, QWidget *parent = nullptr);
    ~CustomerB2bView() override;

    const std::optional<B2bCustomerAccess> &access() const { return m_access; }
    const QList<B2bTheme> &themes() const { return m_themes; }
    QList<B2bCart> carts() const { return m_carts.value_or(QList<B2bCart>()); }
    qint64 loadedCustomerId() const { return m_loadedCustomerId; }
    // From the moment a read of the customer's access is decided (asked on
    // the next turn) until it is shown; a customer not yet saved has none.
    bool isLoading() const { return m_loading || m_queuedRead.pending(); }
    ZavoElevatedButton *saveButton() const { return m_save; }
    CustomerB2bAccountsCard *accountsCard() const { return m_accountsCard; }
    CustomerB2bCartsCard *cartsCard() const { return m_cartsCard; }

    // Reads the access, themes and draft carts of the loaded customer again.
    void reload();
    void saveAccess();
    // The access on screen differs from the one last read or saved.
    bool hasUnsavedAccess() const;
    void showAccessAudit();
    // A dialog asks for the new password; its digest is sent, then forgotten.
    void setAccountPassword(const B2bAccount &account);
    // The account editor; the tab reloads once it has stored the account.
    void openAccount(const std::optional<B2bAccount> &account);
    void deleteAccount(const B2bAccount &account);
    void deleteCart(const B2bCart &cart);
    void showCartContent(const B2bCart &cart);
    // A cart changed in its dialog: its row follows without a reload.
    void replaceCart(const B2bCart &cart);

signals:
    // A load ended, with or without the access.
    void loadFinished();
    void accessSaved();
    // A field of the access changed (or the access was read or saved again).
    void accessEdited();

private:
    void onCustomerChanged();
    void load(qint64 customerId);
    void loadThemesThenCarts(qint64 customerId, std::optional<B2bCustomerAccess> access);
    void loadCarts(qint64 customerId,
                   std::optional<B2bCustomerAccess> access,
                   QList<B2bTheme> themes);
    void finishLoad(std::optional<B2bCustomerAccess> access,
                    QList<B2bTheme> themes,
                    std::optional<QList<B2bCart>> carts);
    void showCards();
    static bool mayChange();
    void setControllersInfos();
    // The body a save would send for what the fields show.
    B2bCustomerAccessSet shownBody() const;
    // What is shown now counts as stored.
    void keepAsStored();
    void takeSaved(B2bCustomerAccess saved, const B2bCustomerAccessSet &sent);
    void refreshAccessSave();
    void sendPassword(const B2bAccountSetPassword &body);
    void holdSheet(QFuture<bool> took);
    // A write answered: true, and the tab read again, when the server made it.
    bool reloadIfTook(const ZavoResponseDTO<bool> &answer);

    QWidget *unsavedCustomerCard();
    QWidget *loadFailedCard();
    QWidget *buildAccessSection();
    QWidget *buildAccessHeader();
    QList<QWidget *> accessFields(QWidget *parent);
    QWidget *themeAndLeadRow(QWidget *parent);
    QWidget *buildInheritedBoolField(const QString &name,
                                     const QString &label,
                                     std::optional<bool> &value,
                                     QWidget *parent);
    QWidget *buildDefaultAddressField(QWidget *parent);
    QList<CustomerAddress> savedCustomerAddresses() const;

    CustomerDetailChangeNotifier &m_notifier;
    qint64 m_loadedCustomerId = 0;
    bool m_loading = false;
    QueuedRead m_queuedRead;
    bool m_savingAccess = false;
    std::optional<B2bCustomerAccess> m_access;
    std::optional<B2bCustomerAccessSet> m_storedBody;
    QList<B2bTheme> m_themes;
    std::optional<QList<B2bCart>> m_carts; // none: they could not be read
    std::shared_ptr<const ZavoNumberTextInputFormatter> m_leadDaysRule;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_unsaved = nullptr;
    QWidget *m_loader = nullptr;
    QWidget *m_failed = nullptr;
    QPointer<QWidget> m_cards;
    QPointer<QLineEdit> m_tariffId;
    QPointer<ZavoTextFormSelector> m_tariff;
    QPointer<ZavoNumberForm> m_leadDays;
    QPointer<QPlainTextEdit> m_welcome;
    QPointer<ZavoElevatedButton> m_save;
    CustomerB2bAccountsCard *m_accountsCard = nullptr; // in m_cards
    CustomerB2bCartsCard *m_cartsCard = nullptr;       // in m_cards
};

} // namespace zavo
