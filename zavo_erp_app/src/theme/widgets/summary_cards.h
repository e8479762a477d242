#pragma once

// Read-only summary cards: a customer (name and code) and a tariff (code, name,
// type and its values).
#include "models/tariff/tariff.h"

#include <QWidget>

class QLabel;

namespace zavo {

struct Customer;
class InfoChip;

// The frame both cards share: a card holding a tinted, outlined box with a
// badge on the left and the text column.
class SummaryCardFrame : public QWidget
{
    Q_OBJECT
public:
    SummaryCardFrame(QWidget *badge,
                     QWidget *column,
                     Qt::Alignment badgeAlignment,
                     QWidget *parent = nullptr);
    static QColor boxFill();
    static QColor boxBorder();

protected:
    void paintEvent(QPaintEvent *event) override;
};

class CustomerCardWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomerCardWidget(const Customer &customer, QWidget *parent = nullptr);
    QLabel *nameLabel() const { return m_name; }
    QLabel *codeLabel() const { return m_code; }

private:
    QLabel *m_name = nullptr;
    QLabel *m_code = nullptr;
};

class TariffCardWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TariffCardWidget(const Tariff &tariff, QWidget *parent = nullptr);

    static QString titleOf(const Tariff &tariff)
    {
        return tariff.code + QStringLiteral(" – ") + tariff.name;
    }
    static QColor typeColour(const QString &type);
    // Shortest text that reads back as the number, at least one decimal: 2 -> "2.0".
    static QString numberText(double value);

    QString titleText() const;
    InfoChip *typeChip() const { return m_typeChip; }
    // The information chips of the coefficient line and of the unit line, in order.
    QList<InfoChip *> coefficientChips() const { return m_coefficientChips; }
    QList<InfoChip *> unitChips() const { return m_unitChips; }
    bool hasCoefficientLine() const { return m_hasCoefficientLine; }

private:
    QLabel *m_title = nullptr;
    InfoChip *m_typeChip = nullptr;
    QList<InfoChip *> m_coefficientChips;
    QList<InfoChip *> m_unitChips;
    bool m_hasCoefficientLine = false;
};

} // namespace zavo
