#pragma once
// The taxes of the open sale: its tax profile and its VAT regime, chosen
// from their value lists. Each choice goes at once into the editor's edit
// state (the document's ids and the records the tax panel shows) and is
// saved with the document; "Ok" closes the sheet once a VAT regime is set.
// Both fields are read-only on an invoiced document.
#include "components/text_form_selector/value_list_backend.h"

#include <QFuture>
#include <QWidget>

#include <optional>

class QLineEdit;

namespace zavo {

class SaleDetailChangeNotifier;
class ZavoElevatedButton;
class ZavoTextFormSelector;
struct ValueItem;

class SaleTaxInfoPage : public QWidget
{
    Q_OBJECT
public:
    // `backend` serves both value lists (the value-list service by default).
    SaleTaxInfoPage(SaleDetailChangeNotifier &provider,
                    bool readOnly,
                    QWidget *parent = nullptr,
                    ValueListBackendPtr backend = {});

    // The dialog "Application des taxes" over `context`; ends when it closes.
    static QFuture<void> open(QWidget *context, SaleDetailChangeNotifier &provider, bool readOnly);

    ZavoTextFormSelector *taxProfileSelector() const { return m_taxProfile; }
    ZavoTextFormSelector *vatSelector() const { return m_vat; }
    QLineEdit *taxProfileController() const { return m_taxProfileId; }
    QLineEdit *vatController() const { return m_vatId; }
    ZavoElevatedButton *okButton() const { return m_ok; }
    // "Ok": closes the sheet unless the required VAT regime is empty.
    bool confirm();

private:
    void taxProfileChosen(const std::optional<ValueItem> &item);
    void vatChosen(const std::optional<ValueItem> &item);

    SaleDetailChangeNotifier &m_provider;
    QLineEdit *m_taxProfileId = nullptr;
    QLineEdit *m_vatId = nullptr;
    ZavoTextFormSelector *m_taxProfile = nullptr;
    ZavoTextFormSelector *m_vat = nullptr;
    ZavoElevatedButton *m_ok = nullptr;
};

} // namespace zavo
