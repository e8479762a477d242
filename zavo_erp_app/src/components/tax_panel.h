#pragma once

// Which taxes apply to a document, read-only: the partner's VAT regime, its tax
// profile and the profile's appliances.
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QBoxLayout;

namespace zavo {

struct TaxCustomerProfile;
struct TaxSupplierProfile;

// The common view of customer and supplier tax profiles the panel reads.
struct TaxPanelAppliance
{
    QString name;                   // the applied regime
    bool included = false;          // tax included in prices
    std::optional<QString> taxName; // none without a tax
    bool operator==(const TaxPanelAppliance &) const = default;
};

struct TaxPanelProfile
{
    QString name;
    QList<TaxPanelAppliance> appliances;
    bool operator==(const TaxPanelProfile &) const = default;

    static TaxPanelProfile of(const TaxCustomerProfile &profile);
    static TaxPanelProfile of(const TaxSupplierProfile &profile);
};

class ZavoTaxPanel : public QWidget
{
    Q_OBJECT
public:
    ZavoTaxPanel(std::optional<QString> vatApplianceName,
                 std::optional<TaxPanelProfile> profile,
                 QWidget *parent = nullptr);

    static QColor summaryFill();
    bool showsNoTaxLine() const;
    int applianceRows() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QBoxLayout *m_summaries = nullptr;
    QWidget *m_noTax = nullptr;
    int m_rows = 0;
};

} // namespace zavo
