#pragma once

#include "models/arrival/arrival_enums.h"
#include "models/sale/sale_enums.h"

#include <QObject>
#include <QString>

namespace zavo {

// The line-entry settings of sales and arrivals, read from the folder's
// settings after sign-in ("sale.input.type", "arrival.input.type",
// "sale.input.tare", "arrival.input.tare") and by the document editors when
// their view starts.
class SettingsProvider : public QObject
{
    Q_OBJECT
public:
    explicit SettingsProvider(QObject *parent = nullptr)
        : QObject(parent)
    {}

    SaleSeizureTypeEnum saleDetailSeizure() const { return m_sale; }
    ArrivalSeizureTypeEnum arrivalDetailSeizure() const { return m_arrival; }
    bool saleTare() const { return m_saleTare; }
    bool arrivalTare() const { return m_arrivalTare; }

    // The mode whose code equals the text, normal otherwise; notifies.
    void setSaleDetailSeizure(const QString &code);
    void setArrivalDetailSeizure(const QString &code);
    // True exactly for the text "true"; notifies.
    void setSaleTare(const QString &value);
    void setArrivalTare(const QString &value);

signals:
    void changed();

private:
    SaleSeizureTypeEnum m_sale = SaleSeizureTypeEnum::normal;
    ArrivalSeizureTypeEnum m_arrival = ArrivalSeizureTypeEnum::normal;
    bool m_saleTare = false;
    bool m_arrivalTare = false;
};

} // namespace zavo
