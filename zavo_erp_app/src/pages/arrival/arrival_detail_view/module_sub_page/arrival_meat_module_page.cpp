#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_meat_module_page.h"

#include <QTimer>

namespace zavo {

ArrivalMeatModulePage::ArrivalMeatModulePage(const QList<LotAttribute> &attributes,
                                             const ArrivalTraceabilityLine &summary,
                                             QWidget *parent)
    : ArrivalModuleForm(QStringLiteral("MEAT"), attributes, summary, parent)
{
    setObjectName(QStringLiteral("ArrivalMeatModulePage"));
    m_origin = addField(QStringLiteral("ORIGIN"), ETypeList::country);
    m_born = addField(QStringLiteral("BORN"), ETypeList::country);
    m_raised = addField(QStringLiteral("RAISED"), ETypeList::country);
    m_slaughtered = addField(QStringLiteral("SLAUGHTERED"), ETypeList::country);
    m_slaughterhouse = addField(QStringLiteral("SLAUGHTERHOUSE"),
                                ETypeList::productMeatSlaughterHouse);
    addField(QStringLiteral("CUT_WORKSHOP"), ETypeList::productMeatCuttingWorkshop);
    addField(QStringLiteral("STORAGE_TEMP"), ETypeList::productMeatStorageTemp);
    // The origin replaces whatever the lot held for the three countries.
    if (isOriginSet())
        syncBornRaisedSlaughtered(valueOf(m_origin), idTextOf(m_origin));
    finishLayout();
    QTimer::singleShot(0, this, [this] { showLoaded(); });
}

bool ArrivalMeatModulePage::isOriginSet() const
{
    return valueOf(m_origin).has_value();
}

void ArrivalMeatModulePage::syncBornRaisedSlaughtered(std::optional<qint64> id, const QString &text)
{
    for (int field : {m_born, m_raised, m_slaughtered})
        setValue(field, id, text);
}

bool ArrivalMeatModulePage::isRequired(int field) const
{
    if (field == m_origin)
        return false;
    if (isCountry(field))
        return !isOriginSet();
    return true;
}

bool ArrivalMeatModulePage::isFieldEnabled(int field) const
{
    return !isCountry(field) || !isOriginSet();
}

void ArrivalMeatModulePage::chosen(int field, const std::optional<ValueItem> &item)
{
    if (field != m_origin)
        return;
    if (item)
        syncBornRaisedSlaughtered(item->id, idTextOf(m_origin));
    else
        syncBornRaisedSlaughtered(std::nullopt, QString());
}

int ArrivalMeatModulePage::nextField(int field) const
{
    if (field == m_origin)
        return isOriginSet() ? m_slaughterhouse : m_born;
    return ArrivalModuleForm::nextField(field);
}

int ArrivalMeatModulePage::previousField(int field) const
{
    if (field == m_slaughterhouse)
        return isOriginSet() ? m_origin : m_slaughtered;
    return ArrivalModuleForm::previousField(field);
}

} // namespace zavo

#include "moc_arrival_meat_module_page.cpp"
