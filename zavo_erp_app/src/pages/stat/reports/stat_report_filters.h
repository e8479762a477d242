#pragma once

// The filters of the fixed report pages, each owned by its page and edited in
// place by its view: how many rows a ranking asks for, and the period of a
// sales report (each bound optional).
#include "pages/common/period_filter_view.h"

#include <QDateTime>
#include <QMetaType>
#include <QWidget>

#include <optional>

class QLabel;

namespace zavo {

class ZavoElevatedButton;
class ZavoNumberForm;

struct ProductPalmaresFilter
{
    qint64 number = 15;
};

struct ThirdPartyPalmaresFilter
{
    qint64 number = 15;

    bool operator==(const ThirdPartyPalmaresFilter &) const = default;
};

struct StatPeriodFilter
{
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;

    bool operator==(const StatPeriodFilter &) const = default;
};
using CustomerSellsByFamilyFilter = StatPeriodFilter;
using ProductSellsByCategoryFilter = StatPeriodFilter;

// The count view of the two rankings: a number field (digits only, at most 7)
// that sets `number` on Enter and when it loses the focus (an empty field is
// 0), and the button that closes the dialog. Its label is the page's.
class StatCountFilterView : public QWidget
{
    Q_OBJECT
public:
    StatCountFilterView(qint64 &number, QWidget *parent = nullptr);

    ZavoNumberForm *numberField() const { return m_field; }
    ZavoElevatedButton *submitButton() const { return m_submit; }
    void submitNumber(const QString &text);

protected:
    void setTexts(const QString &label, const QString &button);
    // What the button closes the dialog with.
    virtual void closeDialog() = 0;

private:
    qint64 &m_number;
    QLabel *m_label = nullptr;
    ZavoNumberForm *m_field = nullptr;
    ZavoElevatedButton *m_submit = nullptr;
};

// "Nombres d'articles", and "Ok" closing with true.
class ProductPalmaresFilterView : public StatCountFilterView
{
    Q_OBJECT
public:
    explicit ProductPalmaresFilterView(ProductPalmaresFilter &filter, QWidget *parent = nullptr);

protected:
    void closeDialog() override;
    void changeEvent(QEvent *event) override;
};

// "Nombre de clients" (on the supplier ranking too), and "Valider" closing
// with the filter record.
class ThirdPartyPalmaresFilterView : public StatCountFilterView
{
    Q_OBJECT
public:
    explicit ThirdPartyPalmaresFilterView(ThirdPartyPalmaresFilter &filter,
                                          QWidget *parent = nullptr);

protected:
    void closeDialog() override;
    void changeEvent(QEvent *event) override;

private:
    ThirdPartyPalmaresFilter &m_filter;
};

// The period view of the two sales reports: "Période de ventes", "De" and "À".
class StatPeriodFilterView : public PeriodFilterView
{
    Q_OBJECT
public:
    explicit StatPeriodFilterView(StatPeriodFilter &filter, QWidget *parent = nullptr);
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::ThirdPartyPalmaresFilter)
