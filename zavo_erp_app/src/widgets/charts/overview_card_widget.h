#pragma once

// An amount card of the dashboards: its title, the amount followed by a
// suffix (the currency symbol of the interface locale unless given), and a
// line "↑ <this month's amount> this month". A hidden month line keeps its
// room, so cards in a row stay the same height.
#include <QColor>
#include <QWidget>

#include <optional>

class QLabel;

namespace zavo {

class OverviewCardWidget : public QWidget
{
    Q_OBJECT
public:
    OverviewCardWidget(QString title,
                       double value,
                       double thisMonthValue,
                       QColor colour,
                       std::optional<QString> suffix = std::nullopt,
                       bool showSuffix = true,
                       bool showThisMonth = true,
                       QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setValues(double value, double thisMonthValue);
    // Counters show whole numbers; amounts 2 decimals (the default).
    void setDecimals(int decimals);
    // The period after the second value, "this month" unless given.
    void setPeriodText(std::optional<QString> period);

    // The suffix in force: the given one, else the locale's currency symbol.
    QString suffix() const;
    // "604 782,50 €" in French.
    QString valueText() const;
    // "↑ 30 298,90 € ce mois".
    QString thisMonthText() const;
    bool isThisMonthShown() const { return m_showThisMonth; }

    QLabel *titleLabel() const { return m_title; }
    QLabel *valueLabel() const { return m_value; }
    QLabel *thisMonthLabel() const { return m_thisMonth; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString amountText(double amount) const;
    void refresh();

    QString m_titleText;
    double m_amount;
    double m_thisMonthAmount;
    QColor m_colour;
    std::optional<QString> m_suffix;
    bool m_showSuffix;
    bool m_showThisMonth;
    int m_decimals = 2;
    std::optional<QString> m_periodText;
    QLabel *m_title = nullptr;
    QLabel *m_value = nullptr;
    QLabel *m_thisMonth = nullptr;
};

} // namespace zavo
