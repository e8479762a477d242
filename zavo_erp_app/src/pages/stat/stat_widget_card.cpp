/*
 * Draws one dashboard widget as a card and turns mouse and key input on it into calls on the
 * notifier. showWidget brings the data in: it stores the widget, its state and the edit mode,
 * refreshes the title bar and replaces the content widget when that changed. The mouse arrives
 * through eventFilter, which watches the title bar and the resize handle and picks the drag or the
 * resize handler. Both share m_pressAt, set while a mouse gesture runs and checked by the key
 * handlers. The card works out no grid position itself; it sends pixel distances and the cell
 * width.
 */
#include "pages/stat/stat_widget_card.h"

#include "components/key_tap.h"
#include "notifier/stat/stat_dashboard_notifier.h"
#include "pages/stat/stat_dashboards/widget_common.h"
#include "pages/stat/stat_widget_content.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_chip.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Gives the handle its size and also its offset from the bottom-right corner in resizeEvent, so
// both change together.
constexpr int kHandleSide = 20;

// The drawing of a widget kind, or the drag handle's dots.
class StatCardMark : public QWidget
{
public:
    // Without a type the mark paints the drag dots; with one it paints the icon of that kind.
    StatCardMark(std::optional<WidgetType> type, QWidget *parent)
        : QWidget(parent)
        , m_type(type)
    {
        setFixedSize(18, 18);
    }
    void setType(std::optional<WidgetType> type)
    {
        m_type = type;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour = ZavoTheme::current().primary;
        if (m_type) {
            paintWidgetTypeIcon(painter, rect(), *m_type, colour);
            return;
        }
        QColor dots = ZavoTheme::current().onSurface;
        dots.setAlphaF(0.45);
        painter.setPen(Qt::NoPen);
        painter.setBrush(dots);
        // Dot centres fall at x 6 and 12 and at y 4, 9 and 14, which keeps the whole pattern
        // inside the fixed 18 by 18 square.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column)
                painter.drawEllipse(QPointF(6 + column * 6, 4 + row * 5), 1.4, 1.4);
    }

private:
    std::optional<WidgetType> m_type;
};

// The corner square that resizes a widget in edit mode.
class StatResizeHandle : public QWidget
{
public:
    explicit StatResizeHandle(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("statResizeHandle"));
        setFixedSize(kHandleSide, kHandleSide);
        setCursor(Qt::SizeFDiagCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor primary = ZavoTheme::current().primary;
        QColor fill = primary;
        fill.setAlphaF(0.12);
        QPainterPath path;
        const QRectF box(rect());
        // The outline rounds two corners, the top left by 6 and the bottom right by 8 pixels; the
        // other two stay square.
        path.moveTo(box.left() + 6, box.top());
        path.lineTo(box.right(), box.top());
        path.lineTo(box.right(), box.bottom() - 8);
        path.quadTo(box.right(), box.bottom(), box.right() - 8, box.bottom());
        path.lineTo(box.left(), box.bottom());
        path.lineTo(box.left(), box.top() + 6);
        path.quadTo(box.left(), box.top(), box.left() + 6, box.top());
        painter.fillPath(path, fill);
        painter.setPen(QPen(primary, 1.4, Qt::SolidLine, Qt::RoundCap));
        // A diagonal with an arrowhead at either end: the strokes of 4 pixels run back towards the
        // middle, so from b at (15, 15) they end at (11, 15) and (15, 11).
        const QPointF a(5, 5), b(15, 15);
        painter.drawLine(a, b);
        painter.drawLine(a, a + QPointF(4, 0));
        painter.drawLine(a, a + QPointF(0, 4));
        painter.drawLine(b, b - QPointF(4, 0));
        painter.drawLine(b, b - QPointF(0, 4));
    }
};

QToolButton *cardButton(KitIcon icon, const QString &name, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    followThemeIcon(button, icon, themeColour(&ThemeSpec::onSurface), 16);
    button->setIconSize(QSize(16, 16));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The notifier is kept as a plain pointer and used without a null check, so it must be there for
// as long as the card takes input. cellWidth is a function rather than a number because the width
// is asked for anew at every gesture step.
StatWidgetCard::StatWidgetCard(StatDashboardNotifier *notifier, CellWidth cellWidth, QWidget *parent)
    : QWidget(parent)
    , m_n(notifier)
    , m_cellWidth(std::move(cellWidth))
{
    setObjectName(QStringLiteral("statWidgetCard"));
    auto *inner = new QWidget;
    m_column = new QVBoxLayout(inner);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    m_column->addWidget(buildTitleBar());
    m_card = new ZavoCard(inner, this);
    m_card->setPadding(QMarginsF(12, 10, 12, 12));
    // The handle is a child of this widget, not of the card's inner column, and is created after
    // m_card so that it lies above it. No layout holds it: resizeEvent places it.
    m_resize = new StatResizeHandle(this);
    m_resize->installEventFilter(this);
    m_resize->hide();
    // The two handlers check the edit mode themselves, so the keys can be bound once here whatever
    // mode the card is in.
    arrangeByKeys(
        this, [this](QPoint step) { moveOneCell(step); }, [this](QPoint step) { resizeOneCell(step); });
}

QWidget *StatWidgetCard::buildTitleBar()
{
    m_titleBar = new QWidget;
    m_titleBar->setObjectName(QStringLiteral("statWidgetTitleBar"));
    m_titleBar->installEventFilter(this);
    auto *row = new QHBoxLayout(m_titleBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_dragHandle = new StatCardMark(std::nullopt, m_titleBar);
    // The kind given here is a stand-by; applyTitleBar sets the real one when the first widget is
    // shown.
    m_typeIcon = new StatCardMark(WidgetType::kpi, m_titleBar);
    m_title = new QLabel(m_titleBar);
    m_title->setObjectName(QStringLiteral("statWidgetTitle"));
    m_title->setFont(ZavoTheme::fontOfPixels(13, QFont::DemiBold));
    m_title->setMinimumWidth(10);
    // Ignored width keeps a long title from widening the card: the label takes what the buttons
    // leave, and the text is elided to fit.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_previous = new ZavoChip(QStringLiteral("P. préc."), QColor(0x3B82F6), ZavoChipStyle::flat, m_titleBar);
    m_previous->setObjectName(QStringLiteral("statPreviousPeriodChip"));
    m_download = cardButton(KitIcon::save, QStringLiteral("statWidgetDownload"),
                            QStringLiteral("Exporter en XLSX"), m_titleBar);
    m_edit = cardButton(KitIcon::pencil, QStringLiteral("statWidgetEdit"), QStringLiteral("Modifier"),
                        m_titleBar);
    m_remove = cardButton(KitIcon::cross, QStringLiteral("statWidgetRemove"), QStringLiteral("Supprimer"),
                          m_titleBar);
    row->addWidget(m_dragHandle);
    row->addWidget(m_typeIcon);
    row->addWidget(m_title, 1);
    row->addWidget(m_previous);
    row->addWidget(m_download);
    row->addWidget(m_edit);
    row->addWidget(m_remove);
    // The lambdas read m_widget at the moment of the click, so the buttons act on the widget shown
    // last, not on the one present when they were connected. Removal goes straight to the
    // notifier, while export and edit are signals for the owner to answer.
    connect(m_download, &QToolButton::clicked, this, [this] { emit downloadRequested(m_widget); });
    connect(m_edit, &QToolButton::clicked, this, [this] { emit editRequested(m_widget); });
    connect(m_remove, &QToolButton::clicked, this, [this] { m_n->removeWidget(m_widget.id); });
    return m_titleBar;
}

void StatWidgetCard::showWidget(const StatWidget &widget,
                                const std::optional<WidgetDataState> &state,
                                bool editMode)
{
    // Both comparisons must run before the members are overwritten below. m_shown makes the first
    // call count as a change even if the widget equals the default-constructed one.
    const bool sameContent = m_shown && widget == m_widget && state == m_state;
    const bool sameChrome = m_shown && editMode == m_editMode && widget == m_widget
                            && (m_state.has_value() == state.has_value());
    m_widget = widget;
    m_editMode = editMode;
    m_state = state;
    m_shown = true;
    // A change of state alone also refreshes the bar, because the download button depends on it:
    // when a loading state gives way to a result, the button has to be enabled again.
    if (!sameChrome || !sameContent)
        applyTitleBar();
    if (sameContent)
        return;
    // Deleting the old content also takes it out of the column layout, so the new one never stands
    // beside it. On the first call m_content is null and the delete does nothing.
    delete m_content;
    // Built without a parent; addWidget then hands it to the widget that owns the column.
    m_content = buildStatWidgetContent(widget, state ? &*state : nullptr, nullptr);
    m_column->addWidget(m_content, 1);
}

void StatWidgetCard::applyTitleBar()
{
    // The member is declared as a plain QWidget because StatCardMark is local to this source file.
    // The cast holds as long as buildTitleBar puts a StatCardMark there.
    static_cast<StatCardMark *>(m_typeIcon)->setType(mapWidgetTypeFromString(m_widget.widgetType));
    // The label holds the shortened text, so the full title must be taken from m_widget whenever
    // the width changes, never from the label. The tooltip carries it whole.
    m_title->setText(m_title->fontMetrics().elidedText(m_widget.title, Qt::ElideRight,
                                                       std::max(10, m_title->width())));
    m_title->setToolTip(m_widget.title);
    m_previous->setVisible(m_widget.usePreviousPeriod.value_or(false));
    const bool table = mapWidgetTypeFromString(m_widget.widgetType) == WidgetType::table;
    m_download->setVisible(table);
    applyDownloadDimming();
    m_dragHandle->setVisible(m_editMode);
    m_edit->setVisible(m_editMode);
    m_remove->setVisible(m_editMode);
    m_resize->setVisible(m_editMode);
    m_resize->raise();
    // Moved and resized by the keys, as by the mouse, in edit mode only.
    setFocusPolicy(m_editMode ? Qt::TabFocus : Qt::NoFocus);
    m_titleBar->setCursor(m_editMode ? (m_n->dragWidgetId() == m_widget.id ? Qt::ClosedHandCursor
                                                                             : Qt::OpenHandCursor)
                                     : Qt::ArrowCursor);
}

// Fades or restores the whole card. m_faded is set before applyDownloadDimming runs, since that
// method reads it to decide whether the button may carry an effect.
void StatWidgetCard::setFaded(bool faded)
{
    if (faded == m_faded)
        return;
    m_faded = faded;
    // The card and its download button never both carry a fade: Qt draws
    // nothing of a widget whose fade lies inside another's, and the card's
    // fade dims the button already.
    if (!faded) {
        // The card's own effect goes first, then the button may get its dimming back. In the other
        // branch the order is reversed for the same reason: the button's effect is gone before the
        // card's is set.
        setGraphicsEffect(nullptr);
        applyDownloadDimming();
        return;
    }
    applyDownloadDimming();
    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0.3);
    setGraphicsEffect(fade);
}

// Enables the button only when a result is present, neither loading nor failed, and dims it
// otherwise. While the card is faded the button is still disabled as needed but gets no effect of
// its own.
void StatWidgetCard::applyDownloadDimming()
{
    const bool downloadable = m_state && !m_state->loading && !m_state->error;
    m_download->setEnabled(downloadable);
    const bool dimmed = !downloadable && !m_faded;
    // The presence of an effect serves as the record of the current look. With a loading state the
    // first call adds the effect; a second finds dimmed true and an effect in place, and leaves.
    if (dimmed == (m_download->graphicsEffect() != nullptr))
        return;
    if (!dimmed) {
        m_download->setGraphicsEffect(nullptr);
        return;
    }
    auto *dim = new QGraphicsOpacityEffect(m_download);
    dim->setOpacity(0.3);
    m_download->setGraphicsEffect(dim);
}

void StatWidgetCard::resizeEvent(QResizeEvent *)
{
    // Neither child is in a layout, so both are placed by hand. On a card of 300 by 200 the
    // handle's corner goes to (280, 180).
    m_card->setGeometry(rect());
    m_resize->move(width() - kHandleSide, height() - kHandleSide);
    m_title->setText(m_title->fontMetrics().elidedText(m_widget.title, Qt::ElideRight,
                                                       std::max(10, m_title->width())));
}

bool StatWidgetCard::eventFilter(QObject *watched, QEvent *event)
{
    // Outside edit mode the gesture handlers are never reached. Where they return true the event
    // stops here; false lets the watched widget handle it as usual.
    if (watched == m_titleBar && m_editMode)
        return dragEvent(event);
    if (watched == m_resize && m_editMode)
        return resizeHandleEvent(event);
    if (watched == m_titleBar && event->type() == QEvent::Resize)
        m_title->setText(m_title->fontMetrics().elidedText(m_widget.title, Qt::ElideRight,
                                                           std::max(10, m_title->width())));
    return false;
}

// Left press starts a drag, moves feed it and the release ends it. The positions are global, so a
// step stays right even if the card moves under the pointer.
bool StatWidgetCard::dragEvent(QEvent *event)
{
    auto *mouse = dynamic_cast<QMouseEvent *>(event);
    if (!mouse)
        return false;
    const QPoint at = mouse->globalPosition().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_pressAt = at;
        m_n->onDragStart(m_widget.id);
        return true;
    case QEvent::MouseMove:
        // No recorded press means no gesture of this card. A double click, for instance, sends its
        // second press as another event type, which starts nothing, and the release after it is
        // ignored by the same test.
        if (!m_pressAt)
            return false;
        // Sends the distance since the last event, not since the press. Pressed at (100, 50) and
        // moved to (110, 50), then (125, 55), it sends (10, 0) and then (15, 5).
        m_n->onDragUpdate(QPointF(at - *m_pressAt), m_cellWidth());
        m_pressAt = at;
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_pressAt)
            return false;
        m_pressAt.reset();
        m_n->onDragEnd();
        return true;
    default:
        return false;
    }
}

// Follows the same three phases as dragEvent and reuses m_pressAt. The start call takes the whole
// widget, where a drag gives just the id.
bool StatWidgetCard::resizeHandleEvent(QEvent *event)
{
    auto *mouse = dynamic_cast<QMouseEvent *>(event);
    if (!mouse)
        return false;
    const QPoint at = mouse->globalPosition().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_pressAt = at;
        m_n->onResizeStart(m_widget);
        return true;
    case QEvent::MouseMove:
        if (!m_pressAt)
            return false;
        m_n->onResizeUpdate(QPointF(at - *m_pressAt), m_cellWidth());
        m_pressAt = at;
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_pressAt)
            return false;
        m_pressAt.reset();
        m_n->onResizeEnd();
        return true;
    default:
        return false;
    }
}

// One grid step by the keys is a gesture of one cell's pitch, so the
// notifier places and refuses it as it does a drag or a resize.
QPointF StatWidgetCard::cellsToPixels(QPoint step) const
{
    // A step of (-1, 0) becomes minus one cell width and one gap across, and nothing down. The row
    // pitch is used as it is, with no gap added.
    return QPointF(step.x() * (m_cellWidth() + StatDashboardNotifier::kGap),
                   step.y() * StatDashboardNotifier::kRowPitch);
}

void StatWidgetCard::moveOneCell(QPoint step)
{
    // With the mouse button held, m_pressAt is set and the key is ignored; otherwise the end call
    // below would close the gesture the mouse is still feeding.
    if (!m_editMode || m_pressAt)
        return;
    m_n->onDragStart(m_widget.id);
    m_n->onDragUpdate(cellsToPixels(step), m_cellWidth());
    m_n->onDragEnd();
}

void StatWidgetCard::resizeOneCell(QPoint step)
{
    if (!m_editMode || m_pressAt)
        return;
    m_n->onResizeStart(m_widget);
    m_n->onResizeUpdate(cellsToPixels(step), m_cellWidth());
    m_n->onResizeEnd();
}

} // namespace zavo
