#pragma once

// The twin forms of the dialogs that create or rename a VAT regime: a code
// (fixed once created) and a name. The form sends one request per save, stays
// open with its input and the server's message when the save is refused, and
// closes its dialog once the regime is stored.
#include "models/tax/vat_appliance.h"
#include "models/tax/vat_rate.h"
#include "models/tax/vat_third_party_appliance.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QWidget>

#include <optional>

namespace zavo {

class ZavoElevatedButton;
class ZavoTextForm;

class VatApplianceView : public QWidget
{
    Q_OBJECT
public:
    bool isNew() const { return m_isNew; }
    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *nameField() const { return m_name; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    bool isSaving() const { return m_saving; }

    // Validates, then sends the create or the update body.
    void save();

protected:
    VatApplianceView(bool isNew, const QString &code, const QString &name, QWidget *parent);
    // The request of the save; true when the server stored the regime.
    virtual QFuture<bool> send() = 0;
    QString code() const;
    QString name() const;

    template<class R>
    QFuture<bool> stored(QFuture<ZavoResponseDTO<R>> call);

private:
    bool validateForm();

    bool m_isNew = true;
    bool m_saving = false;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_name = nullptr;
    ZavoElevatedButton *m_save = nullptr;
};

class VatThirdPartyApplianceView : public VatApplianceView
{
    Q_OBJECT
public:
    explicit VatThirdPartyApplianceView(std::optional<VatThirdPartyAppliance> appliance,
                                        QWidget *parent = nullptr);

protected:
    QFuture<bool> send() override;

private:
    std::optional<VatThirdPartyAppliance> m_appliance;
};

class VatProductApplianceView : public VatApplianceView
{
    Q_OBJECT
public:
    explicit VatProductApplianceView(std::optional<VatProductAppliance> appliance,
                                     QWidget *parent = nullptr);

protected:
    QFuture<bool> send() override;

private:
    std::optional<VatProductAppliance> m_appliance;
};

} // namespace zavo
