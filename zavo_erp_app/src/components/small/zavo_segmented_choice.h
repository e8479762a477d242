#pragma once

// A row of segments of which exactly one is selected; clicking the selected
// one keeps it. The segments show no check mark and take no keyboard focus
// unless the page asks for it (Tab then stops on each, Space or Enter chooses).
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
    // The segments become stops of Tab, each showing the focus.
    void reachByKeyboard();
    int count() const;

signals:
    void chosen(const QVariant &value);

private:
    QButtonGroup *m_group = nullptr;
    QList<Segment> m_segments;
    bool m_keyboard = false;
};

} // namespace zavo
