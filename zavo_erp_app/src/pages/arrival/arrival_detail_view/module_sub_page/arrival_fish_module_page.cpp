#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_fish_module_page.h"

#include "helpers/api_helpers.h"
#include "l10n/tx.h"
#include "services/value_list/value_list_service.h"

#include <QPointer>
#include <QTimer>

namespace zavo {

ArrivalFishModulePage::ArrivalFishModulePage(const QList<LotAttribute> &attributes,
                                             const ArrivalTraceabilityLine &summary,
                                             QWidget *parent)
    : ArrivalModuleForm(QStringLiteral("FISH"), attributes, summary, parent)
{
    setObjectName(QStringLiteral("ArrivalFishModulePage"));
    m_zone = addField(QStringLiteral("FISHING_ZONE"), ETypeList::productFishingZone);
    m_subZone = addField(QStringLiteral("SUBFISHING_ZONE"), ETypeList::productFishingSubZone, true);
    m_mode = addField(QStringLiteral("FISHING_MODE"), ETypeList::productFishingMode);
    setParentOf(m_subZone, valueOf(m_zone));
    finishLayout();
    QTimer::singleShot(0, this, [this] { load(); });
}

// The zone held by the lot decides from the start what is required.
void ArrivalFishModulePage::load()
{
    const std::optional<qint64> zone = valueOf(m_zone);
    if (!zone) {
        showLoaded();
        return;
    }
    QPointer<ArrivalFishModulePage> guard(this);
    ValueListService::getValueList(QStringLiteral("PRODUCT_FISHING_ZONE"))
        .then(this, [guard, zone](const ZavoResponseDTO<QList<ValueItem>> &reply) {
            if (!guard)
                return;
            const auto items = ApiHelpers::readResponse(reply, guard.data()).result();
            // Zones that could not be read are not a zone whose sub-zone and
            // mode are optional: the form waits for them.
            if (ApiHelpers::readOutcome(reply) == ApiHelpers::ReadOutcome::failed) {
                guard->showUnread(tx("The fishing zones could not be read.",
                                     "Les zones de pêche n'ont pas pu être lues."),
                                  [guard] {
                                      if (guard)
                                          guard->load();
                                  });
                return;
            }
            if (items)
                for (const ValueItem &item : *items)
                    if (item.id == *zone)
                        guard->m_zoneCode = item.code;
            guard->showLoaded();
        });
}

bool ArrivalFishModulePage::isZone27Or37() const
{
    return m_zoneCode == u"27" || m_zoneCode == u"37";
}

bool ArrivalFishModulePage::isRequired(int field) const
{
    if (field == m_zone)
        return true;
    return isZone27Or37();
}

bool ArrivalFishModulePage::isFieldEnabled(int field) const
{
    return field != m_subZone || valueOf(m_zone).has_value();
}

void ArrivalFishModulePage::chosen(int field, const std::optional<ValueItem> &item)
{
    if (field != m_zone)
        return;
    m_zoneCode = item ? std::optional<QString>(item->code) : std::nullopt;
    // Another zone has other sub-zones.
    setValue(m_subZone, std::nullopt, QString());
    setParentOf(m_subZone, valueOf(m_zone));
}

int ArrivalFishModulePage::nextField(int field) const
{
    if (field == m_zone)
        return valueOf(m_zone) ? m_subZone : m_mode;
    return ArrivalModuleForm::nextField(field);
}

int ArrivalFishModulePage::previousField(int field) const
{
    if (field == m_mode)
        return valueOf(m_zone) ? m_subZone : m_zone;
    return ArrivalModuleForm::previousField(field);
}

} // namespace zavo

#include "moc_arrival_fish_module_page.cpp"
