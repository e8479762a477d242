#pragma once

// The deposit-link dialog: which deposit item goes with the product, how many
// per product unit and an optional price of its own. It closes with a new
// link record (the edited link's id, or 0) or with nothing.
#include "models/deposit/deposit_product.h"
#include "models/deposit/deposit_product_link.h"

#include <QWidget>

#include <optional>

class QLineEdit;

namespace zavo {

class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoTextForm;
class ZavoTextFormSelector;

class DepositProductLinkView : public QWidget
{
    Q_OBJECT
public:
    explicit DepositProductLinkView(std::optional<DepositProductLink> link,
                                    QWidget *parent = nullptr);

    bool isNew() const { return m_isNew; }
    ZavoTextFormSelector *depositSelector() const { return m_deposit; }
    ZavoNumberForm *basePriceField() const { return m_basePrice; }
    ZavoNumberForm *overrideField() const { return m_override; }
    ZavoTextForm *unitField() const { return m_unit; }
    ZavoNumberForm *quantityField() const { return m_quantity; }
    ZavoElevatedButton *confirmButton() const { return m_confirm; }
    std::optional<qint64> selectedId() const { return m_selectedId; }

    // A deposit item chosen in the selector (none: cleared).
    void onDepositChosen(const std::optional<qint64> &id);
    // The link the confirmation gives; none while the form is invalid.
    std::optional<DepositProductLink> confirmed();

private:
    void showDeposit(const DepositProduct &deposit);

    bool m_isNew;
    std::optional<DepositProductLink> m_link;
    std::optional<qint64> m_selectedId;
    std::optional<DepositProduct> m_loaded;
    QLineEdit *m_depositId = nullptr;
    ZavoTextFormSelector *m_deposit = nullptr;
    ZavoNumberForm *m_basePrice = nullptr;
    ZavoNumberForm *m_override = nullptr;
    ZavoTextForm *m_unit = nullptr;
    ZavoNumberForm *m_quantity = nullptr;
    ZavoElevatedButton *m_confirm = nullptr;
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::DepositProductLink)
