/*
 * Lets the user pick a tax profile and a VAT regime, and passes each pick straight to the editor
 * through the functions of the binding. Two hidden line edits hold the ids as text, and the
 * selectors work on them. A VAT choice is written and done, whereas a profile choice is written
 * first, then read asynchronously, and put back if the read fails. That answer can come after the
 * page is gone, so it works on a copy of the binding and reaches the page through a guarded
 * pointer.
 */
#include "pages/document_editor/header/document_tax_info_page.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/value_list/value_item.h"
#include "theme/components/zavo_elevated_button.h"
#include "validators/zavo_validators.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace zavo {

DocumentTaxInfoPage::DocumentTaxInfoPage(DocumentTaxBinding binding,
                                         bool readOnly,
                                         QWidget *parent,
                                         ValueListBackendPtr backend)
    : QWidget(parent)
    , m_binding(std::move(binding))
    , m_context(parent)
{
    // Taken from m_binding because the binding parameter has already been moved from.
    const std::optional<qint64> profileId = m_binding.profileId();
    const std::optional<qint64> vatApplianceId = m_binding.initialVatApplianceId;
    m_taxProfileId = new QLineEdit(this);
    m_taxProfileId->setObjectName(QStringLiteral("taxProfileController"));
    m_taxProfileId->hide();
    m_vatId = new QLineEdit(this);
    m_vatId->setObjectName(QStringLiteral("vatController"));
    m_vatId->hide();
    // The ids go in before the selectors are built, so each selector is handed a controller that
    // already holds its value. Without an id the text stays empty, which confirm() reads as no
    // regime.
    if (vatApplianceId)
        m_vatId->setText(QString::number(*vatApplianceId));
    if (profileId)
        m_taxProfileId->setText(QString::number(*profileId));

    ZavoTextFormSelectorOptions profile;
    profile.label = tx("Tax profile", "Profil de taxe");
    profile.listType = m_binding.profileList;
    profile.idController = m_taxProfileId;
    profile.readOnly = readOnly;
    profile.backend = backend;
    profile.onItemSubmitted = [this](const std::optional<ValueItem> &item) { taxProfileChosen(item); };
    m_taxProfile = new ZavoTextFormSelector(profile, this);
    m_taxProfile->setObjectName(QStringLiteral("taxProfile"));

    ZavoTextFormSelectorOptions vat;
    vat.label = tx("VAT appliance", "Régime TVA");
    vat.listType = ETypeList::vatThirdPartyAppliance;
    vat.idController = m_vatId;
    vat.readOnly = readOnly;
    vat.backend = backend;
    vat.validator = &ZavoValidators::isNullOrEmptyValidatorNoMessage;
    vat.onItemSubmitted = [this](const std::optional<ValueItem> &item) { vatChosen(item); };
    m_vat = new ZavoTextFormSelector(vat, this);
    m_vat->setObjectName(QStringLiteral("vatAppliance"));

    m_ok = new ZavoElevatedButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("taxInfoOk"));
    connect(m_ok, &QAbstractButton::clicked, this, [this] { confirm(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_taxProfile);
    layout->addWidget(m_vat);
    layout->addWidget(m_ok, 0, Qt::AlignRight);
    setFixedWidth(int(Scale::of(parent).sw(400)));
}

DocumentTaxInfoPage::~DocumentTaxInfoPage()
{
    // A selector that loses the focus as the sheet closes confirms its item
    // again: nothing is chosen any more once the sheet is going.
    m_closing = true;
    // Deleted here, while m_closing and the other members still exist. Left to the QWidget
    // destructor, the selectors would go after those members, and a late item callback would run
    // on a page already destroyed.
    delete m_taxProfile;
    delete m_vat;
}

// Clearing the profile drops it; a chosen one is read in full, since the
// tax panel and the price computation need its appliances.
void DocumentTaxInfoPage::taxProfileChosen(const std::optional<ValueItem> &item)
{
    if (m_closing)
        return;
    // The answer may outlive the page, so the lambda below takes this copy and not the member.
    const DocumentTaxBinding binding = m_binding;
    // Read before the new id is written, as the write replaces it and the failure path needs it.
    const std::optional<qint64> previous = binding.profileId();
    binding.writeProfileId(item ? std::optional<qint64>(item->id) : std::nullopt);
    if (!item) {
        binding.dropProfile();
        return;
    }
    const qint64 chosen = item->id;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<DocumentTaxInfoPage> self(this);
    QPointer<QWidget> context = m_context;
    // The edit state is the context of the continuation, not the page: closing the sheet does not
    // cancel it, while the end of the edit state does.
    binding.readProfile(chosen).then(binding.editState, [binding, self, context, ticket, chosen, previous](
                                                            const ZavoResponseDTO<bool> &reply) {
        DialogHelper::hideLoadingDialog(ticket);
        const bool read = reply.response.value_or(false);
        if (!read) {
            // The document would name a profile whose taxes it does not
            // apply: it goes back to the one it had, unless another was
            // chosen meanwhile.
            if (binding.profileId() == chosen) {
                // Going from profile 4 to 7, a failed read finds 7 in the document and writes 4
                // back. Had 9 been picked meanwhile, 9 would stay and the fields would not be
                // touched.
                binding.writeProfileId(previous);
                if (self) {
                    // Setting the hidden id is followed by an explicit notice to the selector, so
                    // that its display goes back along with the document.
                    self->m_taxProfileId->setText(previous ? QString::number(*previous) : QString());
                    self->m_taxProfile->idControllerChanged();
                }
            }
            // A reply may say false, or hold no answer, without carrying an error; it then gets a
            // message of its own so that the failure is still shown.
            ZavoResponseDTO<bool> shown = reply;
            if (!shown.error)
                shown = ZavoResponseDTO<bool>::fromMessage(QStringLiteral("TAX_PROFILE_NOT_FOUND"),
                                                           tx("The tax profile could not be read.",
                                                              "Le profil de taxe n'a pas pu être lu."));
            // With the page gone, the error is shown on the widget that opened it, itself guarded
            // and null if it was destroyed too.
            ApiHelpers::readResponse(shown, self ? static_cast<QWidget *>(self.data()) : context.data(), false, true);
        }
        if (self)
            emit self->profileRead(read);
    });
}

void DocumentTaxInfoPage::vatChosen(const std::optional<ValueItem> &item)
{
    if (!item || m_closing)
        return; // a cleared regime changes nothing; "Ok" then refuses to close
    m_binding.writeVatAppliance(*item);
}

bool DocumentTaxInfoPage::confirm()
{
    // The regime is judged by the id it holds: a cleared field holds none.
    if (m_vatId->text().trimmed().isEmpty()) {
        // Running the field's own validator marks what is missing, and the sheet stays open.
        m_vat->codeField()->validate();
        return false;
    }
    DialogHelper::close(this);
    return true;
}

} // namespace zavo

#include "moc_document_tax_info_page.cpp"
