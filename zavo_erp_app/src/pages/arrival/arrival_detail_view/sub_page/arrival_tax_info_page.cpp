/*
 * Connects the shared tax sheet to the open purchase document. arrivalTaxBinding packs reads and
 * writes of the notifier into callbacks, and the page passes that binding to its base class while
 * keeping no tax data itself. Callbacks can run after the document has been closed, so they test a
 * QPointer to the notifier first. Writes to the header go through editObject() and are followed by
 * checkState().
 */
#include "pages/arrival/arrival_detail_view/sub_page/arrival_tax_info_page.h"

#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/value_list/value_item.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "services/tax/tax_service.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QPointer>

namespace zavo {

namespace arrival_tax_info_detail {

DocumentTaxBinding arrivalTaxBinding(ArrivalDetailChangeNotifier &notifier)
{
    QPointer<ArrivalDetailChangeNotifier> state(&notifier);
    DocumentTaxBinding binding;
    // The regime id is copied once, when the binding is built, whereas profileId below looks the
    // header up again at each call.
    binding.profileList = ETypeList::taxSupplierProfile;
    if (const auto &header = notifier.object())
        binding.initialVatApplianceId = header->supplierVatApplianceId;
    binding.profileId = [state]() -> std::optional<qint64> {
        return state && state->object() ? state->object()->supplierTaxProfileId : std::nullopt;
    };
    binding.writeProfileId = [state](std::optional<qint64> id) {
        // When the notifier is gone or editObject() gives null, the write is dropped without a
        // message.
        if (ArrivalHeader *header = state ? state->editObject() : nullptr) {
            header->supplierTaxProfileId = id;
            state->checkState();
        }
    };
    // Forgets the loaded profile alone; the id in the header is changed through writeProfileId.
    binding.dropProfile = [state] {
        if (state) {
            state->supplierTaxProfile.reset();
            state->checkState();
        }
    };
    binding.readProfile = [state](qint64 id) {
        return TaxService::getSupplierProfileById(id).then(
            [state](const ZavoResponseDTO<TaxSupplierProfile> &reply) {
                // The sheet learns whether the profile was stored, not its content: response
                // becomes true after the notifier has taken it, and stays unset when the read
                // brought nothing or the document closed meanwhile. The error is passed on in each
                // case.
                ZavoResponseDTO<bool> read;
                read.error = reply.error;
                if (state && reply.response) {
                    state->supplierTaxProfile = reply.response;
                    state->checkState();
                    read.response = true;
                }
                return read;
            });
    };
    binding.writeVatAppliance = [state](const ValueItem &item) {
        if (ArrivalHeader *header = state ? state->editObject() : nullptr) {
            // The header receives the id, while the notifier is handed the whole item, so the two
            // are updated together before the state is checked.
            header->supplierVatApplianceId = item.id;
            state->takeVatAppliance(item, true);
            state->checkState();
        }
    };
    binding.editState = &notifier;
    return binding;
}

} // namespace arrival_tax_info_detail

ArrivalTaxInfoPage::ArrivalTaxInfoPage(ArrivalDetailChangeNotifier &notifier,
                                       bool readOnly,
                                       QWidget *parent,
                                       ValueListBackendPtr backend)
    : DocumentTaxInfoPage(arrival_tax_info_detail::arrivalTaxBinding(notifier),
                          readOnly,
                          parent,
                          std::move(backend))
{
    setObjectName(QStringLiteral("ArrivalTaxInfoPage"));
}

QFuture<void> ArrivalTaxInfoPage::open(QWidget *context, ArrivalDetailChangeNotifier &notifier, bool readOnly)
{
    auto *header = new ZavoDialogModalHeader(tx("Application of VAT", "Application de la TVA"));
    auto *page = new ArrivalTaxInfoPage(notifier, readOnly, context);
    return DialogHelper::customDialog(context, header, page).then([](std::optional<QVariant>) {});
}

} // namespace zavo

#include "moc_arrival_tax_info_page.cpp"
