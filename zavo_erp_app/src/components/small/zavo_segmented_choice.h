#pragma once

// A row of segments of which exactly one is selected; clicking the selected
// one keeps it. The segments show no check mark. As on a group of radio
// buttons, Tab stops once, on the selected segment (it shows its focus),
// whatever selected it, and the arrows move the choice along.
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
    void relabelSegments();
    void remakeSegments();
    void placeInTabOrder();
    void keepTabOnChosen();

    QButtonGroup *m_group = nullptr;
    QList<Segment> m_segments;
};

} // namespace zavo
