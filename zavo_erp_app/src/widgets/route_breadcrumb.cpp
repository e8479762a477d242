/*
 * Shows a page's title and trail from a stored RouteBreadcrumbModel. setModel(), a theme change
 * and a rescale event all end in refresh(), which rewrites fonts, texts, colours and the trail's
 * visibility from the model, the theme and the window width. A press on the house, by mouse or
 * key, runs goHome(), which puts the leave question first and moves the router only from the
 * callback.
 */
#include "widgets/route_breadcrumb.h"

#include "components/key_tap.h"
#include "extensions/scale.h"
#include "router/router.h"
#include "styles/readable_ink.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zavo {

namespace {

// A house outline, in the trail's colour, with the click pointer.
class HomeButton : public QWidget
{
public:
    // onTap is looked up at each press, not here, so the owner can set it after construction;
    // while it is empty a press does nothing.
    explicit HomeButton(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(20, 20);
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("breadcrumbHome"));
        tapByKeys(this, [this] {
            if (onTap)
                onTap();
        });
    }
    std::function<void()> onTap;
    QColor colour;

protected:
    // The coordinates are absolute and fit the fixed size of 20 by 20; a change of that size needs
    // new ones.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(colour, 1.6);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        QPainterPath roof;
        roof.moveTo(2.5, 10);
        roof.lineTo(10, 3);
        roof.lineTo(17.5, 10);
        painter.drawPath(roof);
        painter.drawRect(QRectF(5, 9.5, 10, 8));
        // The door spans y 12.5 to 17.5 and so stands on the bottom edge of the walls, which span
        // 9.5 to 17.5.
        painter.drawRect(QRectF(8.5, 12.5, 3, 5));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
            && onTap) {
            event->accept();
            onTap();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }
};

} // namespace

// An override that holds an empty text still replaces the title; only an absent one keeps the
// table's. The trail's two names are never overridden.
RouteBreadcrumbModel currentRouterParam(const QString &location,
                                        const std::optional<QString> &titleOverride)
{
    RouteBreadcrumbModel model = breadcrumbFor(location);
    if (titleOverride)
        model.title = *titleOverride;
    return model;
}

// Both limits are inclusive: 340 gives 14, 341 gives 18, 480 still gives 18, and 481 gives none,
// which leaves the style's size in place.
std::optional<double> RouteBreadcrumbWidget::titlePixelSize(double windowWidth)
{
    if (windowWidth <= 340)
        return 14;
    if (windowWidth <= 480)
        return 18;
    return std::nullopt;
}

std::optional<double> RouteBreadcrumbWidget::trailPixelSize(double windowWidth)
{
    if (windowWidth <= 340)
        return 12;
    if (windowWidth <= 480)
        return 14;
    return std::nullopt;
}

// m_trail is declared before m_home and m_path, so it already exists when they take it as their
// parent.
RouteBreadcrumbWidget::RouteBreadcrumbWidget(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_title(new QLabel(this))
    , m_trail(new QWidget(this))
    , m_home(new HomeButton(m_trail))
    , m_path(new QLabel(m_trail))
{
    setObjectName(QStringLiteral("RouteBreadcrumbWidget"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_title->setObjectName(QStringLiteral("breadcrumbTitle"));
    m_path->setObjectName(QStringLiteral("breadcrumbTrail"));
    m_path->setTextFormat(Qt::RichText);
    auto *trail = new QHBoxLayout(m_trail);
    trail->setContentsMargins(0, 0, 0, 0);
    trail->setSpacing(6);
    trail->addWidget(m_home);
    trail->addWidget(m_path);
    // The trail reads left to right whatever the interface direction.
    m_trail->setLayoutDirection(Qt::LeftToRight);
    m_layout->addWidget(m_title);
    m_layout->addStretch(1);
    m_layout->addWidget(m_trail);
    // m_home is held as a plain QWidget because HomeButton is local to this source file; the cast
    // holds because the constructor always creates a HomeButton.
    static_cast<HomeButton *>(m_home)->onTap = [this] { goHome(); };
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, &RouteBreadcrumbWidget::refresh);
    Scale::follow(this);
    refresh();
}

// Home leaves every page: their questions come first, as for a side-bar section.
void RouteBreadcrumbWidget::goHome()
{
    const LeaveQuestion question = m_leaveQuestion ? m_leaveQuestion() : LeaveQuestion();
    // The callback holds a guarded pointer, so it does nothing if the breadcrumb has been
    // destroyed before it runs.
    QPointer<RouteBreadcrumbWidget> self(this);
    leaveWhenAllowed(askBeforeLeaving(question), this, [self] {
        if (!self)
            return;
        emit self->homeRequested();
        if (Router *router = Router::of(self))
            router->go(QStringLiteral("/dashboard/home"));
    });
}

void RouteBreadcrumbWidget::setModel(const RouteBreadcrumbModel &model)
{
    m_model = model;
    refresh();
}

// The breadcrumb becomes the parent of the given widget. A widget it replaces is hidden, not
// deleted, and stays a child. Null hides the current one and brings the text label back.
void RouteBreadcrumbWidget::setTitleWidget(QWidget *title)
{
    if (m_titleWidget && m_titleWidget != title)
        m_titleWidget->hide();
    m_titleWidget = title;
    if (title) {
        title->setParent(this);
        m_layout->insertWidget(0, title);
        title->show();
    }
    m_title->setVisible(!title);
}

QString RouteBreadcrumbWidget::titleText() const
{
    return m_model.title;
}

QString RouteBreadcrumbWidget::trailText() const
{
    return QStringLiteral("/ ") + m_model.parentName + QStringLiteral(" / ") + m_model.childName;
}

// Asks isHidden(), not isVisible(), so the answer is what refresh() decided even while the
// breadcrumb's own window is not on screen.
bool RouteBreadcrumbWidget::isTrailShown() const
{
    return !m_trail->isHidden();
}

bool RouteBreadcrumbWidget::event(QEvent *event)
{
    if (event->type() == Scale::rescaleEventType())
        refresh();
    return QWidget::event(event);
}

void RouteBreadcrumbWidget::refresh()
{
    const Scale scale = Scale::of(this);
    const double width = scale.screenWidth();
    const ThemeSpec &theme = ZavoTheme::current();

    QFont titleFont = ZavoTheme::font(TextStyle::headlineSmall, scale, QFont::DemiBold);
    if (const auto size = titlePixelSize(width))
        titleFont.setPixelSize(int(*size));
    m_title->setFont(titleFont);
    m_title->setText(m_model.title);

    QFont trailFont = ZavoTheme::font(TextStyle::bodyLarge, scale, QFont::Medium);
    trailFont.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    if (const auto size = trailPixelSize(width))
        trailFont.setPixelSize(int(*size));
    m_path->setFont(trailFont);
    const QColor text = theme.onSurface;
    static_cast<HomeButton *>(m_home)->colour = text;
    m_home->update();
    // The label reads rich text, so the names are escaped to show characters such as & and <
    // literally. One arg() call fills all the places in a single pass, so a "%1" inside a name is
    // left as it is.
    m_path->setText(
        QStringLiteral("<span style=\"color:%1\">/ %2 / </span><span style=\"color:%3\">%4</span>")
            .arg(text.name(),
                 m_model.parentName.toHtmlEscaped(),
                 // The page's name in the primary colour's shade that reads on the page.
                 readableOn(theme.primary, theme.background).name(),
                 m_model.childName.toHtmlEscaped()));
    m_trail->setVisible(width >= kTrailMinWidth);
}

} // namespace zavo

#include "moc_route_breadcrumb.cpp"
