#include "pages/sale/sale_detail_view/sub_page/sale_tax_info_page.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "services/tax/tax_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "validators/zavo_validators.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

SaleTaxInfoPage::SaleTaxInfoPage(SaleDetailChangeNotifier &provider,
                                 bool readOnly,
                                 QWidget *parent,
                                 ValueListBackendPtr backend)
    : QWidget(parent)
    , m_provider(provider)
{
    setObjectName(QStringLiteral("SaleTaxInfoPage"));
    m_taxProfileId = new QLineEdit(this);
    m_taxProfileId->setObjectName(QStringLiteral("taxProfileController"));
    m_taxProfileId->hide();
    m_vatId = new QLineEdit(this);
    m_vatId->setObjectName(QStringLiteral("vatController"));
    m_vatId->hide();
    if (const auto &header = provider.object()) {
        m_vatId->setText(QString::number(header->customerVatApplianceId));
        if (header->customerTaxProfileId)
            m_taxProfileId->setText(QString::number(*header->customerTaxProfileId));
    }

    ZavoTextFormSelectorOptions profile;
    profile.label = tx("Tax profile", "Profil de taxe");
    profile.listType = ETypeList::taxCustomerProfile;
    profile.idController = m_taxProfileId;
    profile.readOnly = readOnly;
    profile.backend = backend;
    profile.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        taxProfileChosen(item);
    };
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

// Clearing the profile drops it; a chosen one is read in full, since its
// "included" flag decides how lot prices enter the tariff computation.
void SaleTaxInfoPage::taxProfileChosen(const std::optional<ValueItem> &item)
{
    SaleHeader *header = m_provider.editObject();
    if (!header)
        return;
    header->customerTaxProfileId = item ? std::optional<qint64>(item->id) : std::nullopt;
    m_provider.checkState();
    if (!item) {
        m_provider.taxProfile.reset();
        m_provider.checkState();
        return;
    }
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<SaleDetailChangeNotifier> provider(&m_provider);
    TaxService::getCustomerProfileById(item->id).then(
        &m_provider, [provider, ticket](const ZavoResponseDTO<TaxCustomerProfile> &reply) {
            DialogHelper::hideLoadingDialog(ticket);
            if (provider && reply.response) {
                provider->taxProfile = reply.response;
                provider->checkState();
            }
        });
}

void SaleTaxInfoPage::vatChosen(const std::optional<ValueItem> &item)
{
    SaleHeader *header = m_provider.editObject();
    if (!item || !header)
        return; // a cleared regime changes nothing; "Ok" then refuses to close
    header->customerVatApplianceId = item->id;
    m_provider.vatAppliance = item;
    m_provider.checkState();
}

bool SaleTaxInfoPage::confirm()
{
    // The regime is judged by the id it holds: a cleared field holds none.
    if (m_vatId->text().trimmed().isEmpty()) {
        m_vat->codeField()->validate();
        return false;
    }
    DialogHelper::close(this);
    return true;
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
