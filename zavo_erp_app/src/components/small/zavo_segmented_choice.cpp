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
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            keepTabOnChosen();
    });
}

void ZavoSegmentedChoice::setSegments(const QList<Segment> &segments)
{
    const QVariant kept = value();
    const bool relabelled = segments.size() == m_segments.size();
    m_segments = segments;
    if (relabelled)
        relabelSegments();
    else
        remakeSegments();
    setValue(kept);
}

// The same segments in other words (a language change): the buttons stay, and
// the focus with them.
void ZavoSegmentedChoice::relabelSegments()
{
    for (int i = 0; i < m_segments.size(); ++i) {
        QAbstractButton *button = m_group->button(i);
        button->setText(asTypedOnMnemonicWidget(m_segments.at(i).label));
        button->setMinimumWidth(0);
        button->setMinimumWidth(button->sizeHint().width());
    }
}

void ZavoSegmentedChoice::remakeSegments()
{
    for (QAbstractButton *button : m_group->buttons()) {
        m_group->removeButton(button);
        delete button;
    }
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
    placeInTabOrder();
}

// A child made once the row is in its window joins the end of the window's
// Tab order: the segments are put back in the row's own place. Qt orders only
// widgets that take the focus, so the row takes it for that moment.
void ZavoSegmentedChoice::placeInTabOrder()
{
    const Qt::FocusPolicy own = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    QWidget *previous = this;
    for (QAbstractButton *button : m_group->buttons()) {
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
    setFocusPolicy(own);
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

// Qt moves the stop only when a segment takes the focus: a segment clicked or
// set from a value would leave it on the one focused before.
void ZavoSegmentedChoice::keepTabOnChosen()
{
    QAbstractButton *chosenSegment = m_group->checkedButton();
    for (QAbstractButton *button : m_group->buttons())
        button->setFocusPolicy(button == chosenSegment ? Qt::TabFocus : Qt::NoFocus);
}

int ZavoSegmentedChoice::count() const
{
    return int(m_segments.size());
}

} // namespace zavo

#include "moc_zavo_segmented_choice.cpp"
