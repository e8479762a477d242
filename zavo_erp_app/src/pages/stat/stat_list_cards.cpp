/*
 * Draws the cards of the statistics list in four kinds and lays them out in a grid of equal tiles.
 * The kind is fixed at construction and decides which child labels exist; the setters for the
 * detail and the path do nothing on a card without them. Text lives in child widgets, while
 * paintEvent() draws the frame, the icon and the plus around them, so the layout margins and the
 * painted positions must be changed together. A card with a drag id starts a drag carrying that id
 * as text, and a card accepting drops checks it with the rule given to setDropRule() before
 * calling back.
 */
#include "pages/stat/stat_list_cards.h"

#include "components/key_tap.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "styles/picture_icon.h"
#include "styles/zavo_input_styles.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/widgets/elided_label.h"
#include "theme/zavo_theme.h"

#include <QDrag>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Width that earns one more column, not the width of a tile: the gaps are taken out afterwards and
// the rest is shared equally.
constexpr int kGridStep = 260;
constexpr int kMaxColumns = 8;
constexpr int kGridSpacing = 12;
// Width over height: a tile 240 wide is 140 high.
constexpr double kTileRatio = 12.0 / 7.0;
constexpr QRgb kFolderAmber = 0xFFFFB300;

QColor mutedText()
{
    const ThemeSpec &theme = ZavoTheme::current();
    return readableOnThemeFill(theme, theme.textFieldHint, theme.surface);
}

// The primary colour as text on the page, readable in both themes.
QColor primaryText()
{
    return ZavoTheme::current().outlinedButtonForeground;
}

// The current breadcrumb chip's title, readable on the chip's fill.
QColor currentChipText()
{
    const ThemeSpec &theme = ZavoTheme::current();
    return readableOnThemeFill(theme, primaryText(), theme.surface);
}

// Three dots one above the other: the card's actions.
QIcon menuDotsIcon(const QColor &colour, int size)
{
    // Twice the pixels with a ratio of 2 keeps the drawing in logical units and sharp on dense
    // screens.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // At size 18 the radius is 2 and the centres lie at 3.4, 9 and 14.6 from the top.
    const double radius = size / 9.0;
    for (int i = -1; i <= 1; ++i)
        painter.drawEllipse(QPointF(size / 2.0, size / 2.0 + i * size / 3.2), radius, radius);
    // Painting has to end before the pixmap is handed on.
    painter.end();
    return pictureIcon(pixmap);
}

// A folder or a dashboard drawn small in the card's top-left corner.
void paintCardIcon(QPainter &painter, const QRectF &box, StatCardKind kind, const QColor &colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    if (kind == StatCardKind::folder || kind == StatCardKind::chip) {
        // The tab and the body overlap between 22 % and 35 % of the height. simplified() merges
        // them; with the path's default odd-even fill the overlap would stay an empty hole.
        QPainterPath path;
        const double w = box.width(), h = box.height();
        path.addRoundedRect(QRectF(box.left(), box.top() + h * 0.22, w, h * 0.7), w * 0.08, w * 0.08);
        path.addRoundedRect(QRectF(box.left(), box.top() + h * 0.1, w * 0.45, h * 0.25), w * 0.06, w * 0.06);
        painter.drawPath(path.simplified());
        return;
    }
    // Two columns of two tiles that each fill the height. In a box of 24 the gap is 2.88 and a
    // column 10.56 wide; the left tiles are 13.73 and 7.39 high, and the right ones the reverse.
    const double gap = box.width() * 0.12;
    const double half = (box.width() - gap) / 2;
    painter.drawRoundedRect(QRectF(box.topLeft(), QSizeF(half, half * 1.3)), 2, 2);
    painter.drawRoundedRect(QRectF(box.left() + half + gap, box.top(), half, half * 0.7), 2, 2);
    painter.drawRoundedRect(QRectF(box.left(), box.top() + half * 1.3 + gap, half, box.height() - half * 1.3 - gap), 2, 2);
    painter.drawRoundedRect(QRectF(box.left() + half + gap, box.top() + half * 0.7 + gap, half, box.height() - half * 0.7 - gap), 2, 2);
}

} // namespace

StatListCard::StatListCard(StatCardKind kind, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setObjectName(kind == StatCardKind::folder      ? QStringLiteral("statFolderCard")
                  : kind == StatCardKind::dashboard ? QStringLiteral("statDashboardCard")
                  : kind == StatCardKind::chip      ? QStringLiteral("statBreadcrumbChip")
                                                    : QStringLiteral("statTemplateTile"));
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the card when the pointer enters or leaves, which the hover fill in
    // paintEvent() depends on.
    setAttribute(Qt::WA_Hover);
    tapByKeys(this, [this] { emit activated(); });
    const Scale scale = Scale::of(this);
    const bool chip = kind == StatCardKind::chip;
    const bool tile = kind == StatCardKind::templateTile;
    auto *column = new QVBoxLayout(this);
    const int pad = int(scale.sf(chip ? 6 : 14));
    // The left margin leaves room for what paintEvent() draws. At scale 1 a chip's icon ends at 26
    // and its text starts at 30; a template's square ends at 48 and its text starts at 58.
    column->setContentsMargins(chip ? int(scale.sf(30)) : (tile ? int(scale.sf(58)) : pad), pad, pad, pad);
    column->setSpacing(int(scale.sh(4)));
    auto *top = new QHBoxLayout;
    // Folders and dashboards indent the title row alone: 14 + 34 puts the title at 48, past the
    // icon that ends at 38, while the lines below start at the plain margin.
    top->setContentsMargins(kind == StatCardKind::folder || kind == StatCardKind::dashboard
                                ? int(scale.sf(34))
                                : 0,
                            0, 0, 0);
    // A long name is cut with an ellipsis where the card ends.
    m_title = new ElidedLabel(title, this);
    m_title->setTextFormat(Qt::PlainText); // names are the users' own text, never markup
    m_title->setObjectName(QStringLiteral("statCardTitle"));
    m_title->setFont(ZavoTheme::font(chip ? TextStyle::bodyMedium : TextStyle::titleSmall, scale,
                                     chip ? QFont::Normal : QFont::DemiBold));
    // Lets the layout shrink the title far below its text, so a long name is cut instead of
    // widening the card.
    m_title->setMinimumWidth(1);
    top->addWidget(m_title, 1);
    if (kind == StatCardKind::folder || kind == StatCardKind::dashboard) {
        m_menu = new QToolButton(this);
        m_menu->setObjectName(QStringLiteral("statCardMenu"));
        m_menu->setAccessibleName(tx("Actions", "Actions"));
        m_menu->setToolTip(m_menu->accessibleName());
        m_menu->setIconSize(QSize(int(scale.sf(18)), int(scale.sf(18))));
        m_menu->setAutoRaise(true);
        // The button takes its own mouse events, so opening the menu does not activate the card.
        // It passes itself along, which tells the receiver where the request came from.
        connect(m_menu, &QToolButton::clicked, this, [this] { emit menuRequested(m_menu); });
        top->addWidget(m_menu);
    }
    column->addLayout(top);
    if (kind == StatCardKind::dashboard) {
        m_detail = new QLabel(this);
        m_detail->setTextFormat(Qt::PlainText);
    m_detail->setObjectName(QStringLiteral("statCardDetail"));
        m_detail->setFont(ZavoTheme::font(TextStyle::bodySmall, scale));
        // Stays hidden until setDetail() brings some text, so an empty line takes no space.
        m_detail->hide();
        column->addWidget(m_detail);
    }
    if (!chip)
        column->addStretch(1);
    m_caption = new QLabel(this);
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setObjectName(QStringLiteral("statCardCaption"));
    m_caption->setFont(ZavoTheme::font(TextStyle::bodySmall, scale));
    // A chip has the label too, only hidden, so setCaption() and caption() need no null check.
    m_caption->setVisible(!chip);
    column->addWidget(m_caption);
    if (kind == StatCardKind::dashboard) {
        m_path = new ElidedLabel(QString(), this);
        m_path->setTextFormat(Qt::PlainText);
        m_path->setObjectName(QStringLiteral("statCardPath"));
        m_path->setFont(ZavoTheme::fontOfPixels(scale.sf(11)));
        m_path->hide();
        column->addWidget(m_path);
    }
    // The other kinds get no drop events unless a caller turns them on.
    if (kind == StatCardKind::folder)
        setAcceptDrops(true);
    // Comes last because applyColours() uses the title and the caption without checking that they
    // exist.
    followTheme(this, [this] { applyColours(); });
}

QString StatListCard::title() const
{
    return m_title->text();
}

void StatListCard::setCaption(const QString &caption)
{
    m_caption->setText(caption);
}

QString StatListCard::caption() const
{
    return m_caption->text();
}

void StatListCard::setDetail(const QString &detail)
{
    if (!m_detail)
        return;
    m_detail->setText(detail);
    m_detail->setVisible(!detail.isEmpty());
}

void StatListCard::setPathLabel(const QString &label)
{
    if (!m_path)
        return;
    m_path->setText(label);
    m_path->setVisible(!label.isEmpty());
}

QString StatListCard::pathLabel() const
{
    return m_path ? m_path->text() : QString();
}

// The font set here is that of a chip; on another kind it would replace the title's own style.
void StatListCard::setCurrent(bool current)
{
    m_current = current;
    m_title->setFont(ZavoTheme::font(TextStyle::bodyMedium, Scale::of(this),
                                     current ? QFont::DemiBold : QFont::Normal));
    applyColours();
}

// Without `accepts` every drag is refused; without `dropped` an accepted drop calls nothing. The
// rule is asked on entering, on each move and again at the drop, so it should be quick and change
// nothing.
void StatListCard::setDropRule(std::function<bool(qint64)> accepts, std::function<void(qint64)> dropped)
{
    m_accepts = std::move(accepts);
    m_dropped = std::move(dropped);
}

// A chip is measured from its title: 42 covers the margins of 30 and 6 plus 6 to spare, and 12 the
// two vertical margins of 6. The layout's own hint serves the other kinds.
QSize StatListCard::sizeHint() const
{
    if (m_kind == StatCardKind::chip) {
        const QSize text = m_title->sizeHint();
        const Scale scale = Scale::of(this);
        return {text.width() + int(scale.sf(42)), text.height() + int(scale.sf(12))};
    }
    return QWidget::sizeHint();
}

void StatListCard::applyColours()
{
    const ThemeSpec &theme = ZavoTheme::current();
    const QColor title = m_kind == StatCardKind::chip ? (m_current ? currentChipText() : mutedText())
                                                      : theme.onSurface;
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(title.name()));
    const QString muted = QStringLiteral("color: %1;").arg(mutedText().name());
    m_caption->setStyleSheet(muted);
    if (m_detail)
        m_detail->setStyleSheet(muted);
    if (m_path)
        m_path->setStyleSheet(muted);
    if (m_menu) {
        const QColor ink = readableOnThemeFill(theme, theme.onSurface, theme.surface);
        QPalette palette = m_menu->palette();
        for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
            palette.setColor(role, ink);
        m_menu->setPalette(palette);
        m_menu->setStyleSheet(
            QStringLiteral("QToolButton { color: %1; border: none; background: transparent; }"
                           "QToolButton:focus { border: 2px solid %2; border-radius: 4px; }")
                .arg(ink.name(), ZavoInputStyles::focusColour().name()));
        // The dots are a picture in a fixed colour, so a new ink needs a new icon.
        m_menu->setIcon(menuDotsIcon(ink, m_menu->iconSize().width()));
    }
    // The fill, the frame and the icon read the theme while painting, so they need a repaint of
    // their own.
    update();
}

// applyColours() sets style sheets and a palette on the children, not on the card, so the changes
// it causes do not come back here as a loop.
void StatListCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyColours();
    QWidget::changeEvent(event);
}

void StatListCard::paintEvent(QPaintEvent *)
{
    const ThemeSpec &theme = ZavoTheme::current();
    const Scale scale = Scale::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so that the two-pixel pen of the drop highlight, half of which lies
    // outside the path, is not clipped.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = scale.sf(m_kind == StatCardKind::chip ? 14 : 10);
    const bool hovered = underMouse();
    QColor fill = m_kind == StatCardKind::chip && !m_current ? theme.background : theme.surface;
    // A factor below 100 makes darker() brighten: on a dark theme 80 raises the brightness by a
    // quarter, on a light one 104 lowers it slightly. Hovering is thus visible on both.
    if (hovered)
        fill = fill.darker(theme.isDark() ? 80 : 104);
    painter.setBrush(fill);
    painter.setPen(m_dropHover ? QPen(theme.primary, 2) : QPen(theme.outline.lighter(theme.isDark() ? 100 : 150), 1));
    painter.drawRoundedRect(m_dropHover ? QRectF(rect()).adjusted(1, 1, -1, -1) : box, radius, radius);
    const double icon = scale.sf(m_kind == StatCardKind::chip ? 16 : 24);
    const QPointF at(scale.sf(m_kind == StatCardKind::chip ? 10 : 14), scale.sf(m_kind == StatCardKind::chip ? 0 : 14));
    QRectF iconBox(at, QSizeF(icon, icon));
    // A chip's height follows its text, so its icon is centred instead of placed at a fixed top.
    if (m_kind == StatCardKind::chip)
        iconBox.moveTop((height() - icon) / 2);
    switch (m_kind) {
    case StatCardKind::folder:
        paintCardIcon(painter, iconBox, m_kind, QColor::fromRgba(kFolderAmber));
        break;
    case StatCardKind::dashboard:
        paintCardIcon(painter, iconBox, m_kind, primaryText());
        break;
    case StatCardKind::chip:
        paintCardIcon(painter, iconBox, m_kind, m_current ? currentChipText() : mutedText());
        break;
    case StatCardKind::templateTile: {
        const double square = scale.sf(36);
        const QRectF tileBox(scale.sf(12), (height() - square) / 2, square, square);
        QColor back = m_accent;
        back.setAlphaF(0.18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(back);
        painter.drawRoundedRect(tileBox, scale.sf(8), scale.sf(8));
        // An inset of 22 % on each side leaves a mark of about 20 in the square of 36.
        const QRectF mark = tileBox.adjusted(square * 0.22, square * 0.22, -square * 0.22, -square * 0.22);
        if (m_kitIcon)
            paintKitIcon(painter, mark, KitIcon(*m_kitIcon), m_accent);
        else
            paintCardIcon(painter, mark, StatCardKind::dashboard, m_accent);
        painter.setPen(QPen(mutedText(), scale.sf(1.6)));
        // The plus is only painted, with no click area of its own; a click on it activates the
        // tile like a click anywhere else.
        const QPointF plus(width() - scale.sf(20), height() / 2.0);
        const double arm = scale.sf(5);
        painter.drawLine(plus - QPointF(arm, 0), plus + QPointF(arm, 0));
        painter.drawLine(plus - QPointF(0, arm), plus + QPointF(0, arm));
        break;
    }
    }
}

// The left press is accepted so that the moves and the release come to this card. Activation waits
// for the release, because the press may still become a drag.
void StatListCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    m_pressAt = event->position().toPoint();
    event->accept();
}

void StatListCard::mouseMoveEvent(QMouseEvent *event)
{
    // A drag needs an id and more than 8 pixels of travel, counted as horizontal plus vertical: 5
    // and 3 is not enough, 5 and 4 is. The pressed flag is cleared first, so the release that ends
    // the drag is not taken for a click.
    if (m_pressed && m_dragId && (event->position().toPoint() - m_pressAt).manhattanLength() > 8) {
        m_pressed = false;
        startDrag();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void StatListCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the card cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click) {
        event->accept();
        emit activated();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void StatListCard::startDrag()
{
    auto *mime = new QMimeData;
    // The id travels as decimal text, which draggedId() parses back. m_dragId must be set here;
    // mouseMoveEvent() checks it before calling.
    mime->setData(kStatDashboardMime, QByteArray::number(*m_dragId));
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    const Scale scale = Scale::of(this);
    // The picture is taken before the fade is applied, so the card under the pointer keeps its
    // full colours.
    QPixmap picture = grab().scaled(QSize(int(scale.sf(260)), int(scale.sf(160))),
                                    Qt::KeepAspectRatio, Qt::SmoothTransformation);
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0.4);
    setGraphicsEffect(fade);
    // The drop can lead to the list being rebuilt while exec() is still running, which may delete
    // this card. The members are touched afterwards only if it still exists; removing the effect
    // also deletes it.
    QPointer<StatListCard> self(this);
    // Qt's drag and drop runs its own loop until the drop; there is no other way to drag.
    drag->exec(Qt::MoveAction);
    if (self)
        self->setGraphicsEffect(nullptr);
}

// The shared check of entering, moving and dropping: the data must have the dashboard format,
// parse as a number and pass the rule. A missing rule refuses.
std::optional<qint64> StatListCard::draggedId(const QMimeData *mime) const
{
    if (!mime || !mime->hasFormat(kStatDashboardMime))
        return std::nullopt;
    bool ok = false;
    const qint64 id = mime->data(kStatDashboardMime).toLongLong(&ok);
    if (!ok || !m_accepts || !m_accepts(id))
        return std::nullopt;
    return id;
}

void StatListCard::dragEnterEvent(QDragEnterEvent *event)
{
    if (!draggedId(event->mimeData()))
        return event->ignore();
    m_dropHover = true;
    update();
    event->acceptProposedAction();
}

void StatListCard::dragMoveEvent(QDragMoveEvent *event)
{
    if (draggedId(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void StatListCard::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_dropHover = false;
    update();
    QWidget::dragLeaveEvent(event);
}

void StatListCard::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the highlight has to be cleared here, and before
    // the callback, which may replace the cards.
    m_dropHover = false;
    update();
    const auto id = draggedId(event->mimeData());
    if (!id)
        return event->ignore();
    event->acceptProposedAction();
    if (m_dropped)
        m_dropped(*id);
}

StatCardGrid::StatCardGrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("statCardGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes a parent layout ask heightForWidth() instead of relying on a fixed hint.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// A width of 800 gives 3 columns; 200 would give 0 and is raised to 1, which also keeps the
// divisions by this number valid; 2600 would give 10 and is held at 8.
int StatCardGrid::columnsFor(int width)
{
    return std::clamp(width / kGridStep, 1, kMaxColumns);
}

// The grid becomes the parent of the cards. Cards missing from the new list are deleted later
// rather than at once, so a card's own signal may lead here; cards present in both lists are kept
// and only move.
void StatCardGrid::setCards(const QList<QWidget *> &cards)
{
    for (QWidget *card : std::as_const(m_cards))
        if (!cards.contains(card))
            card->deleteLater();
    m_cards = cards;
    for (QWidget *card : cards) {
        card->setParent(this);
        // Changing the parent hides a widget, so it has to be shown again.
        card->show();
    }
    place();
    updateGeometry();
}

// Must use the same arithmetic as place(). With 7 cards at a width of 800 there are 3 columns,
// tiles 258.67 wide and 150.89 high, and 3 rows: 452.67 plus 24 of gaps is cut to 476, and the
// added 1 makes up for the cut.
int StatCardGrid::heightForWidth(int width) const
{
    if (m_cards.isEmpty())
        return 0;
    const int columns = columnsFor(width);
    const double tileWidth = double(width - (columns - 1) * kGridSpacing) / columns;
    // Rounds up, so a partly filled last row counts: (7 + 2) / 3 is 3.
    const int rows = int((m_cards.size() + columns - 1) / columns);
    return int(rows * tileWidth / kTileRatio + (rows - 1) * kGridSpacing) + 1;
}

void StatCardGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void StatCardGrid::place()
{
    const int columns = columnsFor(width());
    const double tileWidth = double(width() - (columns - 1) * kGridSpacing) / columns;
    const double tileHeight = tileWidth / kTileRatio;
    // Positions come from the exact tile size and are cut to whole pixels one by one, so rounding
    // does not add up along a row. At a width of 800, card 4 is in row 1, column 1, at 270, 162.
    for (int i = 0; i < m_cards.size(); ++i) {
        const int row = i / columns, col = i % columns;
        m_cards[i]->setGeometry(int(col * (tileWidth + kGridSpacing)),
                                int(row * (tileHeight + kGridSpacing)),
                                int(tileWidth),
                                int(tileHeight));
    }
    // Keeps all rows visible even where the parent ignores heightForWidth(). The value depends on
    // the width alone, so the resize it may cause sets the same minimum again and settles.
    setMinimumHeight(heightForWidth(width()));
}

} // namespace zavo

#include "moc_stat_list_cards.cpp"
