/*
 * Shows the navigation menu as a list view inside a drawer and runs the entry that is clicked or
 * chosen by key. The provider's builders fill the model in rebuild(), the delegate paints its
 * rows, and runEntry() sends a chosen entry either to the router or to the provider's own handler.
 * Selection is worked out from the router's location or the provider's index whenever a row is
 * read, so each of these changes has to end in a refresh. Hiding sets the width to zero and keeps
 * the widget, its model and its connections alive.
 */
#include "components/side_bar/side_bar_widget.h"

#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_icons.h"
#include "components/side_bar/side_bar_menu_model.h"
#include "extensions/scale.h"
#include "helpers/leave_guard.h"
#include "notifier/side_bar_provider.h"
#include "router/router.h"
#include "theme/zavo_theme.h"

#include <QEasingCurve>
#include <QEvent>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVariantAnimation>

namespace zavo {

namespace {

using Kind = SideBarMenuModel::RowKind;
using EntryParts = SideBarWidget::EntryParts;

// Built anew for each measurement and each paint, so sizes and fonts follow the current scale
// without being told of a change.
struct Metrics
{
    double entryHeight; // 48 height units
    double gap;         // 16 height units below each entry and group
    double margin;      // 16 width units at both sides
    QFont titleFont;
    QFont labelFont;

    explicit Metrics(const Scale &scale)
        : entryHeight(scale.sh(48))
        , gap(scale.sh(16))
        , margin(scale.sw(16))
        , titleFont(ZavoTheme::font(TextStyle::bodyMedium, scale, QFont::Medium))
        , labelFont(ZavoTheme::font(TextStyle::bodyMedium, scale, QFont::Medium))
    {}
};

Kind kindOf(const QModelIndex &index)
{
    return Kind(index.data(SideBarMenuModel::KindRole).toInt());
}

class SideBarDelegate : public QStyledItemDelegate
{
public:
    explicit SideBarDelegate(QWidget *owner)
        : QStyledItemDelegate(owner)
        , m_owner(owner)
    {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const Metrics m(Scale::of(m_owner));
        const bool last = index.data(SideBarMenuModel::LastInGroupRole).toBool();
        // The gaps belong to the row's own height, as the view adds no spacing. With sh() leaving
        // its numbers unchanged, an entry takes 48 + 16 = 64 pixels and the last one of a group
        // 80.
        double height;
        if (kindOf(index) == Kind::title)
            height = QFontMetricsF(m.titleFont).height() + m.gap / 2;
        else
            height = m.entryHeight + m.gap;
        if (last)
            height += m.gap;
        return QSize(option.rect.width(), qCeil(height));
    }

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const Metrics m(Scale::of(m_owner));
        const ThemeSpec &theme = ZavoTheme::current();
        const QRectF row = QRectF(option.rect).adjusted(m.margin, 0, -m.margin, 0);
        const QString label = index.data(Qt::DisplayRole).toString();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (kindOf(index) == Kind::title) {
            painter->setFont(m.titleFont);
            painter->setPen(theme.onSurface);
            const QRectF text(row.left(),
                              row.top(),
                              row.width(),
                              QFontMetricsF(m.titleFont).height());
            painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeading, label);
            painter->restore();
            return;
        }
        // The tile excludes the gap below the entry, so fill, hover and focus ring cover the
        // entry's own height only.
        const QRectF tile = SideBarWidget::entryTile(option.rect, Scale::of(m_owner));
        const bool selected = index.data(SideBarMenuModel::SelectedRole).toBool();
        const bool focused = (option.state & QStyle::State_HasFocus) != 0;
        QPainterPath shape;
        shape.addRoundedRect(tile, 8, 8);
        // The selected fill wins over the hover tint, which is the same primary colour at an alpha
        // of 24 out of 255.
        if (selected)
            painter->fillPath(shape, theme.primary);
        else if (option.state & QStyle::State_MouseOver)
            painter->fillPath(shape,
                              QColor(theme.primary.red(),
                                     theme.primary.green(),
                                     theme.primary.blue(),
                                     24));
        if (focused) {
            // On the selected entry's fill the ring goes inside, in the text's colour.
            const double inset = selected ? 3.25 : 1.25;
            QPen ring(SideBarWidget::focusRingColour(selected), 2.5);
            painter->setPen(ring);
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(tile.adjusted(inset, inset, -inset, -inset), 6, 6);
        }
        const QColor ink = selected ? QColor(Qt::white) : theme.onSurface;
        const EntryParts parts = SideBarWidget::entryParts(tile, Scale::of(m_owner));
        paintSideBarIcon(*painter,
                         parts.icon,
                         SideBarIcon(index.data(SideBarMenuModel::IconRole).toInt()),
                         ink);
        paintChevron(*painter, parts.chevron, ink, option.direction == Qt::RightToLeft);
        painter->setFont(m.labelFont);
        painter->setPen(ink);
        const QStringList lines = SideBarWidget::labelLines(label, m.labelFont, parts.label);
        painter->drawText(parts.label, Qt::AlignVCenter | Qt::AlignLeading, lines.join(QLatin1Char('\n')));
        painter->restore();
    }

private:
    QWidget *m_owner;
};

// Arrows skip the title rows; Enter and Space run the current entry; the
// keyboard lands on the first entry whenever the list gets the focus
// otherwise than by a click.
class SideBarListView : public QListView
{
public:
    SideBarListView(SideBarMenuModel *model, QWidget *parent)
        : QListView(parent)
        , m_model(model)
    {
        setModel(model);
        setObjectName(QStringLiteral("sideBarList"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A long menu (an administrator's) scrolls, and shows that it does.
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // The highlight comes from SelectedRole, so the view keeps no selection of its own that
        // could disagree with it; only its current index is used, for the keyboard.
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Tab leaves the list for the next widget; the arrows move within it.
        setTabKeyNavigation(false);
        setFocusPolicy(Qt::StrongFocus);
        // Without tracking, mouse moves arrive only while a button is held, and the cursor shape
        // in mouseMoveEvent would not follow the pointer.
        setMouseTracking(true);
        setUniformItemSizes(false);
        viewport()->setAutoFillBackground(false);
        setAttribute(Qt::WA_MacShowFocusRect, false);
    }

    // Called with a row of the model; it may be unset, so it is tested before each call.
    std::function<void(int row)> onRun;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const int rows = m_model->rowCount();
        int at = currentIndex().isValid() ? currentIndex().row() : -1;
        // Walks from `from` in the direction of delta to the next entry, passing over titles. When
        // there is none it returns `from`, so Up on the first entry and Down on the last stay
        // where they are.
        auto step = [&](int from, int delta) {
            for (int i = from + delta; i >= 0 && i < rows; i += delta)
                if (m_model->isEntry(i))
                    return i;
            return from;
        };
        switch (action) {
        case MoveUp:
        case MovePrevious:
            at = at < 0 ? m_model->firstEntry() : step(at, -1);
            break;
        case MoveDown:
        case MoveNext:
            at = at < 0 ? m_model->firstEntry() : step(at, 1);
            break;
        case MoveHome:
        case MovePageUp:
            at = m_model->firstEntry();
            break;
        case MoveEnd:
        case MovePageDown:
            // Starts one past the end so that the last row is tried too. Getting `rows` back means
            // that no entry exists, which becomes an invalid index.
            at = step(rows, -1);
            if (at == rows)
                at = -1;
            break;
        default:
            return QListView::moveCursor(action, modifiers);
        }
        return at >= 0 ? m_model->index(at) : QModelIndex();
    }

    // Enter and Space are accepted even when nothing runs, so they do not travel on to the parent.
    // Auto-repeat is ignored: holding the key down runs the entry once.
    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            event->accept();
            if (!event->isAutoRepeat() && currentIndex().isValid() && onRun)
                onRun(currentIndex().row());
            return;
        }
        QListView::keyPressEvent(event);
    }

    void focusInEvent(QFocusEvent *event) override
    {
        // A click is left out because the pressed row becomes the current one; moving to the first
        // entry here would fight with it.
        if (event->reason() != Qt::MouseFocusReason) {
            const int first = m_model->firstEntry();
            if (first >= 0)
                setCurrentIndex(m_model->index(first));
        }
        QListView::focusInEvent(event);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Over empty space indexAt gives an invalid index, whose row -1 isEntry() turns down, so
        // the arrow is shown there as on titles.
        const QModelIndex under = indexAt(event->position().toPoint());
        viewport()->setCursor(m_model->isEntry(under.row()) ? Qt::PointingHandCursor
                                                            : Qt::ArrowCursor);
        QListView::mouseMoveEvent(event);
    }

private:
    SideBarMenuModel *m_model;
};

} // namespace

// The menu generation is read from the provider at the start, so the rebuild() that ends the
// constructor fills the menu without sliding it in. The selection callback and onRun are set
// before that call, so rows are never shown without them.
SideBarWidget::SideBarWidget(SideBarProvider &provider,
                             QPointer<ShellRouteWrapper> shell,
                             bool isHidden,
                             QWidget *parent)
    : QWidget(parent)
    , m_provider(provider)
    , m_shell(std::move(shell))
    , m_hidden(isHidden)
    , m_model(new SideBarMenuModel(this))
    , m_view(new SideBarListView(m_model, this))
    , m_slide(new QVariantAnimation(this))
    , m_menuGeneration(provider.menuGeneration())
{
    setObjectName(QStringLiteral("SideBarWidget"));
    m_view->setItemDelegate(new SideBarDelegate(this));
    m_model->setSelection(
        [this](const SidebarItemModel &item, bool isTop) { return isSelected(item, isTop); });
    static_cast<SideBarListView *>(m_view)->onRun = [this](int row) { runEntry(row); };
    connect(m_view, &QListView::clicked, this, [this](const QModelIndex &index) {
        runEntry(index.row());
    });

    // The new menu slides in from the start edge, from one full width off.
    m_slide->setDuration(300);
    QEasingCurve easeIn(QEasingCurve::BezierSpline);
    easeIn.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    m_slide->setEasingCurve(easeIn);
    m_slide->setStartValue(-1.0);
    m_slide->setEndValue(0.0);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_slideOffset = value.toDouble();
        placeView();
    });

    connect(&provider, &SideBarProvider::changed, this, &SideBarWidget::rebuild);
    // After the rows are laid out again: the selected entry stays in view.
    connect(m_model,
            &QAbstractItemModel::dataChanged,
            this,
            &SideBarWidget::showSelectedEntry,
            Qt::QueuedConnection);
    connect(m_model,
            &QAbstractItemModel::modelReset,
            this,
            &SideBarWidget::showSelectedEntry,
            Qt::QueuedConnection);
    // The delegate reads the theme's colours at each paint, so a repaint is enough here.
    connect(&ZavoTheme::instance(),
            &ZavoTheme::changed,
            m_view->viewport(),
            qOverload<>(&QWidget::update));
    Scale::follow(this);
    applyScale();
    rebuild();
}

QColor SideBarWidget::focusRingColour(bool selected)
{
    const ThemeSpec &theme = ZavoTheme::current();
    if (selected)
        return theme.onPrimary;
    // The primary blue is too close to the dark drawer to mark anything.
    return theme.isDark() ? theme.onSurface : theme.primary;
}

// Lays the parts out from the left: pad, icon, pad, label, pad, chevron, pad. For a 218 × 48 tile
// at 0, with the scale leaving numbers unchanged, the icon takes 8 to 32, the chevron 194 to 210
// and the label 40 to 186. In a very narrow tile the label's width stops at zero instead of
// turning negative.
SideBarWidget::EntryParts SideBarWidget::entryParts(const QRectF &tile, const Scale &scale)
{
    // The icon at the theme's icon size and a smaller chevron leave the label
    // the room of its longest entries ("Synthèse (F7)") from 1280 pixels on.
    const double iconSide = std::min(scale.sf(24), tile.height() * 0.6);
    const double chevronSide = std::min(scale.sf(16), iconSide);
    const double pad = std::max(4.0, scale.sw(8));
    EntryParts parts;
    parts.icon = QRectF(tile.left() + pad, tile.center().y() - iconSide / 2, iconSide, iconSide);
    parts.chevron = QRectF(tile.right() - pad - chevronSide,
                           tile.center().y() - chevronSide / 2,
                           chevronSide,
                           chevronSide);
    parts.label = QRectF(parts.icon.right() + pad,
                         tile.top(),
                         std::max(0.0, parts.chevron.left() - parts.icon.right() - 2 * pad),
                         tile.height());
    return parts;
}

QFont SideBarWidget::labelFont(const Scale &scale)
{
    return Metrics(scale).labelFont;
}

// Only the row's position and width count; the height comes from the metrics, because the row's
// own height also holds the gaps.
QRectF SideBarWidget::entryTile(const QRect &rowRect, const Scale &scale)
{
    const Metrics m(scale);
    const QRectF row = QRectF(rowRect).adjusted(m.margin, 0, -m.margin, 0);
    return {row.left(), row.top(), row.width(), m.entryHeight};
}

double SideBarWidget::getSidebarSize() const
{
    return m_hidden ? 0.0 : Scale::of(this).sw(250);
}

void SideBarWidget::setSideBarHidden(bool hidden)
{
    // Hidden means zero width: the widget stays in place (and may hold the focus).
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    applyScale();
}

QSize SideBarWidget::sizeHint() const
{
    return QSize(qRound(getSidebarSize()), 0);
}

// Gives one line when the label fits, and also when it cannot be broken usefully: a single word,
// too little height for two lines, or a first word already too wide. That one line is then elided.
// Otherwise it gives two lines, broken between words.
QStringList SideBarWidget::labelLines(const QString &label, const QFont &font, const QRectF &room)
{
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(label) <= room.width())
        return {label};
    const QStringList words = label.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool twoLinesFit = 2 * metrics.lineSpacing() <= room.height();
    if (words.size() < 2 || !twoLinesFit || metrics.horizontalAdvance(words.first()) > room.width())
        return {metrics.elidedText(label, Qt::ElideRight, room.width())};
    // Too long for one line: the first line takes the words that fit, the
    // second the rest (most often the entry's key, "(F5)"), cut only if it
    // still does not fit.
    QString first = words.first();
    qsizetype taken = 1;
    // Words are added as long as the line still fits. If the room holds just "Point de vente", the
    // label "Point de vente (F5)" becomes that line and "(F5)".
    while (taken < words.size()) {
        const QString longer = first + QLatin1Char(' ') + words.at(taken);
        if (metrics.horizontalAdvance(longer) > room.width())
            break;
        first = longer;
        ++taken;
    }
    const QString rest = words.mid(taken).join(QLatin1Char(' '));
    return {first, metrics.elidedText(rest, Qt::ElideRight, room.width())};
}

// Joining the lines with a space undoes the line break, so the result equals the label's words
// joined the same way unless an ellipsis has replaced some of the text.
bool SideBarWidget::labelShowsWhole(const QString &label, const QRectF &room, const QFont &font)
{
    const QString whole = label.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    return labelLines(label, font, room).join(QLatin1Char(' ')) == whole;
}

QStringList SideBarWidget::shownLines(const QString &label) const
{
    const Scale scale = Scale::of(this);
    // Measures with the viewport's width, which a visible scroll bar makes smaller, as the painted
    // rows do. The height of 1 is a filler that entryTile() does not read.
    const QRectF tile = entryTile(QRect(0, 0, m_view->viewport()->width(), 1), scale);
    return labelLines(label, labelFont(scale), entryParts(tile, scale).label);
}

QStringList SideBarWidget::entryLabels() const
{
    return m_hidden ? QStringList() : m_model->entryLabels();
}

// Reads the same role as the delegate, so it names the entries that are painted as selected.
QStringList SideBarWidget::selectedLabels() const
{
    QStringList out;
    if (m_hidden)
        return out;
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (m_model->index(i).data(SideBarMenuModel::SelectedRole).toBool())
            out << m_model->row(i).item.label;
    return out;
}

// Runs the first entry bearing this label, as a click would. True means that such an entry was
// found, not that the page changed: it may be the current page already, or the questions before
// leaving may still be open.
bool SideBarWidget::activate(const QString &label)
{
    if (m_hidden)
        return false;
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (m_model->isEntry(i) && m_model->row(i).item.label == label) {
            runEntry(i);
            return true;
        }
    return false;
}

bool SideBarWidget::isSliding() const
{
    return m_slide->state() == QAbstractAnimation::Running;
}

// The router is looked up from this widget's place in the window, which may not be settled at
// construction, so the look-up is repeated on each change of parent and each show.
bool SideBarWidget::event(QEvent *event)
{
    if (event->type() == Scale::rescaleEventType())
        applyScale();
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        connectRouter();
    // Built before it was placed in its window: its sizes follow the window it shows in.
    if (event->type() == QEvent::Show)
        applyScale();
    return QWidget::event(event);
}

void SideBarWidget::changeEvent(QEvent *event)
{
    // The labels are built by the provider's builders, so a new language means running them again.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}

void SideBarWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeView();
}

void SideBarWidget::paintEvent(QPaintEvent *)
{
    if (m_hidden)
        return;
    // A drawer with square corners.
    QPainter painter(this);
    painter.fillRect(rect(), ZavoTheme::current().drawerBackground);
}

// Row heights come from the delegate's size hints, which the view keeps until it lays out again,
// hence doItemsLayout(). Scrolling to the selected entry waits for the next turn of the event
// loop, when the new geometry is in place.
void SideBarWidget::applyScale()
{
    const int width = qRound(getSidebarSize());
    setFixedWidth(width);
    m_view->setVisible(!m_hidden);
    m_view->doItemsLayout();
    updateGeometry();
    placeView();
    update();
    QTimer::singleShot(0, this, &SideBarWidget::showSelectedEntry);
}

void SideBarWidget::placeView()
{
    const int width = this->width();
    // The offset is a fraction of the width, so a resize during the slide keeps it in step: at
    // -0.5 and a width of 250 the view starts at -125.
    m_view->setGeometry(qRound(m_slideOffset * width), 0, width, height());
}

void SideBarWidget::connectRouter()
{
    Router *router = Router::of(this);
    // Runs at each show, so the router already connected is remembered; connecting it again would
    // refresh the rows twice for each change of location.
    if (!router || m_routerConnected == router)
        return;
    m_routerConnected = router;
    connect(router, &Router::locationChanged, m_model, &SideBarMenuModel::refreshSelection);
    // The location may have changed before the connection was made, and rows read without a router
    // count as not selected.
    m_model->refreshSelection();
}

void SideBarWidget::rebuild()
{
    // Read before setMenu(), because a model reset clears the view's current index. Without a
    // current entry this is -1, which isEntry() rejects below.
    const int current = m_view->currentIndex().row();
    const TopMenuBuilder &top = m_provider.topMenuBuilder();
    const GroupedMenuBuilder &menu = m_provider.menuBuilder();
    // Either builder may be unset; its part of the menu is then empty.
    m_model->setMenu(top ? top(this) : QList<SidebarItemModel>{},
                     menu ? menu(this) : QList<GroupedMenuModel>{});
    // The keyboard stays where it was when the entry still exists.
    if (m_model->isEntry(current))
        m_view->setCurrentIndex(m_model->index(current));
    else if (m_view->hasFocus() && m_model->firstEntry() >= 0)
        m_view->setCurrentIndex(m_model->index(m_model->firstEntry()));
    // Only a new menu generation slides in. Other rebuilds, such as a change of language, replace
    // the rows in place. A slide still running is stopped and begins again from one full width
    // off.
    if (m_provider.menuGeneration() != m_menuGeneration) {
        m_menuGeneration = m_provider.menuGeneration();
        m_slide->stop();
        m_slideOffset = -1.0;
        m_slide->start();
    }
    placeView();
}

// Scrolls to the first selected row and does nothing when no row is selected.
void SideBarWidget::showSelectedEntry()
{
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (m_model->index(i).data(SideBarMenuModel::SelectedRole).toBool()) {
            m_view->scrollTo(m_model->index(i), QAbstractItemView::EnsureVisible);
            return;
        }
}

// An entry's path has two readings. When the provider has a menu handler, a group entry whose path
// holds no slash is a page number: "3" is selected while the provider's index is 3, and a path
// that is no number never is. Top entries and paths with a slash are compared with the router's
// location.
bool SideBarWidget::isSelected(const SidebarItemModel &item, bool isTop) const
{
    if (!isTop && m_provider.onMenuSelected() && !item.path.contains(QLatin1Char('/'))) {
        bool ok = false;
        const int index = item.path.toInt(&ok);
        return ok && index == m_provider.selectedIndex();
    }
    const Router *router = Router::of(this);
    if (!router)
        return false;
    // A prefix is enough, so an entry for "/stock" stays selected on "/stock/12".
    return router->state().fullPath.startsWith(item.path.toLower().trimmed());
}

void SideBarWidget::runEntry(int row)
{
    if (!m_model->isEntry(row))
        return;
    // A copy, not a reference: running the entry may lead to a rebuild(), which replaces the rows
    // a reference would point into.
    const SideBarMenuModel::Row entry = m_model->row(row);
    handleNavigation(entry.item, entry.kind == Kind::top);
}

// Top entries, and all entries when the provider has no menu handler, go to another route;
// otherwise the path is a page number handed to the provider.
void SideBarWidget::handleNavigation(const SidebarItemModel &item, bool isTop)
{
    if (isTop || !m_provider.onMenuSelected()) {
        if (item.path.isEmpty()) {
            if (m_shell)
                m_shell->showNotification(QStringLiteral("Unknown Route"), 4000);
            return;
        }
        Router *router = Router::of(this);
        // Choosing the page already shown ends here, before any question about leaving is asked.
        if (!router || router->state().fullPath == item.path)
            return;
        // Another section leaves every page: their questions come first.
        QPointer<Router> to(router);
        const QString path = item.path;
        leaveWhenAllowed(askBeforeLeaving(inTurn(m_provider.stackGuards())), this, [to, path] {
            if (to)
                to->go(path);
        });
        return;
    }
    bool ok = false;
    const int index = item.path.toInt(&ok);
    if (ok)
        m_provider.handleNavigation(index);
    // Reached for a path that is no number too; the rows then read their selection again from the
    // provider's index.
    m_model->refreshSelection();
}

} // namespace zavo

#include "moc_side_bar_widget.cpp"
