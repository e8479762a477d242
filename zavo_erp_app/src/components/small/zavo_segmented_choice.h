#pragma once

// A row of segments of which exactly one is selected; clicking the selected
// one keeps it. The segments show no check mark; Tab stops on each (it shows
// its focus), Space or Enter chooses it, the arrows move the choice along.
#include <QVariant>
#include <QWidget>

class QButtonGroup;

namespace zavo {

class ZavoSegmentedChoice : public QWidget
{
    Q_OBJECT
public:
    struct Segment
    {
        QVariant value;
        QString label;
    };

    explicit ZavoSegmentedChoice(QWidget *parent = nullptr);

    void setSegments(const QList<Segment> &segments);
    void setValue(const QVariant &value);
    QVariant value() const;
    // Chooses segment `index` as a click does.
    void choose(int index);
    int count() const;

signals:
    void chosen(const QVariant &value);

private:
    QButtonGroup *m_group = nullptr;
    QList<Segment> m_segments;
};

} // namespace zavo
