/*
 * Draws a strip of equal text tabs and turns clicks and arrow keys into a choice among them. Mouse
 * and keyboard both work out an index and pass it to choose(), which stores the label, repaints
 * and calls the callback. The choice is kept as the label's text, not as an index, so painting and
 * key handling look it up among the labels again.
 */
#include "components/zavo_toggle_header.h"

#include "components/key_tap.h"
#include "extensions/scale.h"
#include "styles/zavo_palette.h"
#include "theme/zavo_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zavo {

namespace {
constexpr int kHeight = 48;
const QColor kLine = QColor::fromRgba(Palette::kNeutral300);
const QColor kChosen = QColor::fromRgba(Palette::kBrand);
const QColor kOther = QColor::fromRgba(Palette::kNeutral600);
} // namespace

ZavoToggleHeader::ZavoToggleHeader(QStringList labels,
                                   QString initialTab,
                                   std::function<void(const QString &)> onChanged,
                                   QWidget *parent)
    : QWidget(parent)
    , m_labels(std::move(labels))
    , m_currentTab(std::move(initialTab))
    , m_onChanged(std::move(onChanged))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    reachByTab(this);
    Scale::follow(this);
}

QSize ZavoToggleHeader::sizeHint() const
{
    // Three labels ask for 360 by 48; an empty list still asks for the width of one tab.
    return {120 * std::max<int>(1, m_labels.size()), kHeight};
}

QRectF ZavoToggleHeader::tabRect(int index) const
{
    if (m_labels.isEmpty())
        return {};
    // Kept fractional so that the tabs fill the strip: 100 pixels over three labels give 33.33
    // each, with no gap at the right.
    const double w = double(width()) / m_labels.size();
    return {index * w, 0, w, double(kHeight)};
}

void ZavoToggleHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the strip and released there chooses nothing. The empty check also
    // protects the division below.
    if (event->button() != Qt::LeftButton || m_labels.isEmpty()
        || !rect().contains(event->position().toPoint())) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // With 300 pixels and three tabs, x = 150 gives 1.5, hence index 1. The clamp matters because
    // choose() does not check its index.
    const int index = std::clamp(int(event->position().x() / (double(width()) / m_labels.size())),
                                 0,
                                 int(m_labels.size()) - 1);
    event->accept();
    choose(index);
}

void ZavoToggleHeader::keyPressEvent(QKeyEvent *event)
{
    const int step = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    // A current tab that is not among the labels has index -1: Right then leads to the first tab,
    // while Left gives -2 and is passed on like a step beyond either end.
    const int next = int(m_labels.indexOf(m_currentTab)) + step;
    if (step == 0 || event->modifiers() != Qt::NoModifier || next < 0 || next >= m_labels.size()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    choose(next);
}

void ZavoToggleHeader::choose(int index)
{
    m_currentTab = m_labels[index];
    // Paints at once rather than on the next event loop pass, so the new tab shows before the
    // callback starts its work.
    repaint();
    if (m_onChanged)
        m_onChanged(m_currentTab);
}

void ZavoToggleHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const Scale k = Scale::of(this);
    p.fillRect(QRectF(0, height() - 1, width(), 1), kLine);
    for (int i = 0; i < m_labels.size(); ++i) {
        const QRectF tab = tabRect(i);
        const bool chosen = m_labels[i] == m_currentTab;
        p.setFont(ZavoTheme::font(TextStyle::bodyLarge, k, chosen ? QFont::Bold : QFont::Normal));
        p.setPen(chosen ? kChosen : kOther);
        p.drawText(tab, Qt::AlignCenter, m_labels[i]);
        if (chosen)
            p.fillRect(QRectF(tab.left(), tab.bottom() - 2, tab.width(), 2), kChosen);
        if (i > 0)
            p.fillRect(QRectF(tab.left(), (kHeight - 32) / 2.0, 1, 32), kLine);
    }
}

} // namespace zavo

#include "moc_zavo_toggle_header.cpp"
