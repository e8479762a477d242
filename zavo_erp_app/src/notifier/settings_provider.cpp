/*
 * Converts the text of each line-entry setting to its typed value, stores it and then emits
 * changed(), even when the value is the same as before.
 */
#include "notifier/settings_provider.h"

namespace zavo {

void SettingsProvider::setSaleDetailSeizure(const QString &code)
{
    m_sale = saleSeizureTypeFromValue(code);
    emit changed();
}

void SettingsProvider::setArrivalDetailSeizure(const QString &code)
{
    m_arrival = arrivalSeizureTypeFromValue(code);
    emit changed();
}

void SettingsProvider::setSaleTare(const QString &value)
{
    // The match is exact, so "TRUE" and "1" both give false.
    m_saleTare = value == QLatin1String("true");
    emit changed();
}

void SettingsProvider::setArrivalTare(const QString &value)
{
    m_arrivalTare = value == QLatin1String("true");
    emit changed();
}

} // namespace zavo

#include "moc_settings_provider.cpp"
