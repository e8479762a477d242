#pragma once
// The taxes of an open document: its tax profile and its VAT regime, chosen
// from their value lists. Each choice goes at once into the editor's edit
// state (the document's ids and the records the tax panel shows) and is
// saved with the document; "Ok" closes the sheet once a VAT regime is set.
// Both fields are read-only on a locked document. A chosen profile is read
// in full; when it cannot be read, the document keeps its former profile id
// and the error is shown. Sales and purchases each say where the ids live.
#include "components/text_form_selector/value_list_backend.h"
#include "models/value_list/e_type_list.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "theme/components/zavo_elevated_button.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <optional>

class QLineEdit;

namespace zavo {

class ZavoTextFormSelector;
struct ValueItem;

// Where one kind of document keeps its tax choices. Every operation works on
// the editor's edit state (never on the sheet), so an answer that arrives
// after the sheet closed is still applied.
struct DocumentTaxBinding
{
    ETypeList profileList = ETypeList::taxCustomerProfile;
    std::optional<qint64> initialVatApplianceId;
    // The document's profile id now.
    std::function<std::optional<qint64>()> profileId;
    // Writes the id into the document and recomputes its state.
    std::function<void(std::optional<qint64>)> writeProfileId;
    std::function<void()> dropProfile;
    // Reads the profile and keeps it when it came; the answer says whether it did.
    std::function<QFuture<ZavoResponseDTO<bool>>(qint64)> readProfile;
    std::function<void(const ValueItem &)> writeVatAppliance;
    // Lives as long as the edit state.
    QObject *editState = nullptr;
};

class DocumentTaxInfoPage : public QWidget
{
    Q_OBJECT
public:
    ~DocumentTaxInfoPage() override;

    ZavoTextFormSelector *taxProfileSelector() const { return m_taxProfile; }
    ZavoTextFormSelector *vatSelector() const { return m_vat; }
    QLineEdit *taxProfileController() const { return m_taxProfileId; }
    QLineEdit *vatController() const { return m_vatId; }
    ZavoElevatedButton *okButton() const { return m_ok; }
    // "Ok": closes the sheet unless the required VAT regime is empty.
    bool confirm();

signals:
    // A chosen profile was read (true) or could not be (false).
    void profileRead(bool read);

protected:
    DocumentTaxInfoPage(DocumentTaxBinding binding,
                        bool readOnly,
                        QWidget *parent,
                        ValueListBackendPtr backend);

private:
    void taxProfileChosen(const std::optional<ValueItem> &item);
    void vatChosen(const std::optional<ValueItem> &item);

    DocumentTaxBinding m_binding;
    bool m_closing = false;
    QPointer<QWidget> m_context;
    QLineEdit *m_taxProfileId = nullptr;
    QLineEdit *m_vatId = nullptr;
    ZavoTextFormSelector *m_taxProfile = nullptr;
    ZavoTextFormSelector *m_vat = nullptr;
    ZavoElevatedButton *m_ok = nullptr;
};

} // namespace zavo
