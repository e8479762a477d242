#pragma once

// A key-figure card of the dashboards: the figure followed by a suffix (the
// currency symbol of the interface locale unless given), its title, and a
// line "↑ <this month's figure> this month". Both figures count up from 0
// after the card's first frame and roll again only when a value changes; a
// value text given by the caller is written instead of the main figure. A
// hidden month line keeps its room, so cards in a row stay the same height.
#include <QColor>
#include <QWidget>

#include <optional>

class QLabel;

namespace zavo {

class ZavoAnimatedDigit;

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
    // A text written instead of the rolling main figure; none: the figure.
    void setValueText(std::optional<QString> text);
    // The figures could not be read: a dash stands for them and the period
    // line says so, until setValues.
    void setUnread();

    // The suffix in force: the given one, else the locale's currency symbol.
    QString suffix() const;
    // The main figure as written once rolled: "604 782,50 €" in French.
    QString valueText() const;
    // "↑ 30 298,90 € ce mois".
    QString thisMonthText() const;
    // The texts on the card at this moment, mid-roll included.
    QString shownValueText() const;
    QString shownThisMonthText() const;
    bool isRolling() const;
    bool isThisMonthShown() const { return m_showThisMonth; }

    QLabel *titleLabel() const { return m_title; }
    ZavoAnimatedDigit *valueDigit() const { return m_value; }
    QLabel *valueTextLabel() const { return m_valueTextLabel; }
    QWidget *thisMonthLabel() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString amountText(double amount) const;
    double unitsPerFigure() const;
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
    std::optional<QString> m_valueText;
    bool m_unread = false;
    QLabel *m_title = nullptr;
    ZavoAnimatedDigit *m_value = nullptr;
    QLabel *m_valueTextLabel = nullptr;
    ZavoAnimatedDigit *m_thisMonth = nullptr;
};

} // namespace zavo
