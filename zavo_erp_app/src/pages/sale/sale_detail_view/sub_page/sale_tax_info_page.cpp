/*
 * Binds the shared tax sheet to an open sale by filling a set of callbacks that read and write the
 * sale through its change notifier. The page class adds only this binding and an object name,
 * while open() shows it in a dialog whose answer is dropped. A profile read goes to the tax
 * service and lands in the notifier once the reply arrives, and each write to the sale ends with
 * checkState().
 */
#include "pages/sale/sale_detail_view/sub_page/sale_tax_info_page.h"

#include "helpers/dialog_helper.h"
#include "models/value_list/value_item.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "services/tax/tax_service.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QPointer>

namespace zavo {

namespace sale_tax_info_detail {

DocumentTaxBinding saleTaxBinding(SaleDetailChangeNotifier &provider)
{
    // The callbacks can outlive the notifier, for instance while a profile read is in flight, so
    // they hold a QPointer, which turns null when the notifier is destroyed, and test it before
    // use.
    QPointer<SaleDetailChangeNotifier> state(&provider);
    DocumentTaxBinding binding;
    binding.profileList = ETypeList::taxCustomerProfile;
    if (const auto &header = provider.object())
        binding.initialVatApplianceId = header->customerVatApplianceId;
    binding.profileId = [state]() -> std::optional<qint64> {
        return state && state->object() ? state->object()->customerTaxProfileId : std::nullopt;
    };
    binding.writeProfileId = [state](std::optional<qint64> id) {
        // Without an editable header nothing is written and checkState() is not called.
        if (SaleHeader *header = state ? state->editObject() : nullptr) {
            header->customerTaxProfileId = id;
            state->checkState();
        }
    };
    binding.dropProfile = [state] {
        if (state) {
            state->taxProfile.reset();
            state->checkState();
        }
    };
    // The profile's "included" flag decides how lot prices enter the tariff computation.
    binding.readProfile = [state](qint64 id) {
        return TaxService::getCustomerProfileById(id).then(
            [state](const ZavoResponseDTO<TaxCustomerProfile> &reply) {
                ZavoResponseDTO<bool> read;
                read.error = reply.error;
                // The answer is set to true only once the profile is stored in the notifier. If
                // the notifier is gone or no profile came back, the caller gets just the copied
                // error.
                if (state && reply.response) {
                    state->taxProfile = reply.response;
                    state->checkState();
                    read.response = true;
                }
                return read;
            });
    };
    binding.writeVatAppliance = [state](const ValueItem &item) {
        if (SaleHeader *header = state ? state->editObject() : nullptr) {
            header->customerVatApplianceId = item.id;
            state->takeVatAppliance(item, true);
            state->checkState();
        }
    };
    binding.editState = &provider;
    return binding;
}

} // namespace sale_tax_info_detail

SaleTaxInfoPage::SaleTaxInfoPage(SaleDetailChangeNotifier &provider,
                                 bool readOnly,
                                 QWidget *parent,
                                 ValueListBackendPtr backend)
    : DocumentTaxInfoPage(sale_tax_info_detail::saleTaxBinding(provider), readOnly, parent, std::move(backend))
{
    setObjectName(QStringLiteral("SaleTaxInfoPage"));
}

QFuture<void> SaleTaxInfoPage::open(QWidget *context,
                                    SaleDetailChangeNotifier &provider,
                                    bool readOnly)
{
    auto *header = new ZavoDialogModalHeader(QStringLiteral("Application des taxes"));
    auto *page = new SaleTaxInfoPage(provider, readOnly, context);
    return DialogHelper::customDialog(context, header, page).then([](std::optional<QVariant>) {});
}

} // namespace zavo

#include "moc_sale_tax_info_page.cpp"
