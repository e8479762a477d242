#include "components/small/zavo_segmented_choice.h"

#include "components/key_tap.h"
#include "extensions/visible_text.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>


namespace zavo {

ZavoSegmentedChoice::ZavoSegmentedChoice(QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    // The selected segment stands out in the theme's highlight.
    setStyleSheet(QStringLiteral("QPushButton:checked { background: palette(highlight); "
                                 "color: palette(highlighted-text); }"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (id >= 0 && id < m_segments.size())
            emit chosen(m_segments.at(id).value);
    });
}

void ZavoSegmentedChoice::setSegments(const QList<Segment> &segments)
{
    const QVariant kept = value();
    for (QAbstractButton *button : m_group->buttons()) {
        m_group->removeButton(button);
        delete button;
    }
    m_segments = segments;
    for (int i = 0; i < m_segments.size(); ++i) {
        auto *button = new QPushButton(asTypedOnMnemonicWidget(m_segments.at(i).label), this);
        button->setObjectName(QStringLiteral("segment%1").arg(i));
        button->setCheckable(true);
        // The theme's segment: outlined, filled when chosen, with a padding
        // that keeps a row of them within a narrow dialog.
        button->setProperty("zavoVariant", QStringLiteral("segment"));
        reachByTab(button);
        // Its label whole, whatever room the row is given (measured with the
        // padding of the style sheet).
        button->ensurePolished();
        button->setMinimumWidth(button->sizeHint().width());
        m_group->addButton(button, i);
        layout()->addWidget(button);
    }
    setValue(kept);
}

void ZavoSegmentedChoice::setValue(const QVariant &value)
{
    for (int i = 0; i < m_segments.size(); ++i)
        if (m_segments.at(i).value == value)
            m_group->button(i)->setChecked(true);
}

QVariant ZavoSegmentedChoice::value() const
{
    const int id = m_group->checkedId();
    return id >= 0 && id < m_segments.size() ? m_segments.at(id).value : QVariant();
}

void ZavoSegmentedChoice::choose(int index)
{
    if (QAbstractButton *button = m_group->button(index))
        button->click();
}

int ZavoSegmentedChoice::count() const
{
    return int(m_segments.size());
}

} // namespace zavo

#include "moc_zavo_segmented_choice.cpp"
