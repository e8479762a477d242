#pragma once

// The base-tariff dialog: a product's actual base price and its forecast.
// Saving a submitted forecast and validating the stored forecast as the
// actual price each go to the server at once; after each success the
// dialog runs `onSaved` (the sheet reloads its product).
#include "models/tariff/tariff_base.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace zavo {

class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoNumberTextInputFormatter;

class TariffBaseView : public QWidget
{
    Q_OBJECT
public:
    TariffBaseView(qint64 productId,
                   int priceDecimals,
                   std::optional<TariffBase> tariffBase,
                   std::function<void()> onSaved,
                   QWidget *parent = nullptr);

    const std::optional<TariffBase> &tariffBase() const { return m_tariffBase; }
    const std::optional<TariffBaseSet> &pending() const { return m_pending; }
    QLabel *actualLabel() const { return m_actual; }
    ZavoNumberForm *forecastField() const { return m_forecast; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *validateButton() const { return m_validate; }

    void onForecastSubmitted(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onSave();
    void onValidate();
    void send(const TariffBaseSet &set, const QString &loading);
    void refresh();

    qint64 m_productId;
    int m_decimals;
    std::optional<TariffBase> m_tariffBase;
    std::function<void()> m_onSaved;
    std::shared_ptr<ZavoNumberTextInputFormatter> m_formatter;
    std::optional<TariffBaseSet> m_pending;
    QLabel *m_actual = nullptr;
    ZavoNumberForm *m_forecast = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_validate = nullptr;
};

} // namespace zavo
