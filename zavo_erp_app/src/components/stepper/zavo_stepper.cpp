#include "components/stepper/zavo_stepper.h"

#include "components/key_tap.h"

#include "extensions/scale.h"
#include "styles/zavo_palette.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace zavo {

namespace {
constexpr QRgb kInactiveConnector = Palette::kGrey400;

// A clickable step header; a disabled step does not react and takes no focus.
class StepHeader : public QWidget
{
public:
    StepHeader(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {}
    bool tappable = true;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (tappable && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QFrame *line(QWidget *parent, bool horizontal)
{
    auto *frame = new QFrame(parent);
    if (horizontal)
        frame->setFixedHeight(1);
    else
        frame->setFixedWidth(1);
    frame->setAutoFillBackground(true);
    return frame;
}

void colourLine(QWidget *frame, QColor colour)
{
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    frame->setPalette(palette);
}
} // namespace

ZavoStepper::ZavoStepper(QList<ZavoStep> steps,
                         ZavoStepperType type,
                         int currentStep,
                         ControlsBuilder controlsBuilder,
                         double stepIconHeight,
                         QWidget *parent)
    : QWidget(parent)
    , m_steps(std::move(steps))
    , m_type(type)
    , m_current(currentStep)
    , m_controlsBuilder(std::move(controlsBuilder))
    , m_iconHeight(stepIconHeight)
{
    for (int i = 0; i < m_steps.size(); ++i)
        m_oldStates.insert(i, m_steps[i].state);
    if (m_type == ZavoStepperType::horizontal)
        buildHorizontal();
    else
        buildVertical();
    refresh();
}

QColor ZavoStepper::circleColour(int index) const
{
    const auto &theme = ZavoTheme::current();
    const bool active = m_steps.at(index).active;
    if (ZavoTheme::isDark())
        return active ? theme.secondary : theme.background;
    if (active)
        return theme.primary;
    QColor c = theme.onSurface;
    c.setAlphaF(0.38f);
    return c;
}

QColor ZavoStepper::connectorColour(bool active) const
{
    return active ? ZavoTheme::current().primary : QColor(kInactiveConnector);
}

QColor ZavoStepper::titleColour(int index) const
{
    const bool dark = ZavoTheme::isDark();
    switch (m_steps.at(index).state) {
    case ZavoStepState::disabled:
        return dark ? QColor(255, 255, 255, 97) : QColor(0, 0, 0, 97);
    case ZavoStepState::error:
        return dark ? QColor(kErrorDark) : QColor(Qt::red);
    default:
        return ZavoTheme::current().onSurface;
    }
}

void ZavoStepper::buildHorizontal()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("stepperHeaderBar"));
    bar->setFixedHeight(int(std::max<double>(2 * m_iconHeight, kHorizontalHeaderHeight)));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(24, 0, 24, 0);
    row->setSpacing(0);
    for (int i = 0; i < m_steps.size(); ++i) {
        auto *header = new StepHeader([this, i] { emit headerTapped(i); }, bar);
        auto *headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(0, 0, 0, 0);
        headerRow->setSpacing(12);
        auto *indicator = new ZavoStepIndicator(this, i);
        headerRow->addWidget(indicator, 0, Qt::AlignVCenter);
        auto *title = new QLabel(m_steps[i].title, header);
        title->setFont(ZavoTheme::font(TextStyle::bodyLarge, Scale::of(this)));
        headerRow->addWidget(title, 0, Qt::AlignVCenter);
        row->addWidget(header);
        m_headers.append(header);
        m_indicators.append(indicator);
        m_titles.append(title);
        followTheme(title, [this, i] { colourTitle(i); });
        if (i + 1 < m_steps.size()) {
            auto *connector = line(bar, true);
            row->addSpacing(8);
            row->addWidget(connector, 1, Qt::AlignVCenter);
            row->addSpacing(8);
            m_connectors.append(connector);
        }
    }
    column->addWidget(bar);
    auto *scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *area = new QWidget;
    auto *areaColumn = new QVBoxLayout(area);
    areaColumn->setContentsMargins(24, 24, 24, 24);
    m_stack = new QStackedWidget(area);
    for (auto &step : m_steps)
        m_stack->addWidget(step.content ? step.content : new QWidget);
    areaColumn->addWidget(m_stack);
    m_controlsHost = new QVBoxLayout;
    areaColumn->addLayout(m_controlsHost);
    areaColumn->addStretch();
    scroll->setWidget(area);
    column->addWidget(scroll, 1);
}

void ZavoStepper::buildVertical()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < m_steps.size(); ++i) {
        auto *header = new StepHeader([this, i] { emit headerTapped(i); }, this);
        auto *headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(24, 0, 24, 0);
        headerRow->setSpacing(12);
        auto *lineColumn = new QVBoxLayout;
        lineColumn->setSpacing(0);
        auto *above = line(header, false);
        above->setFixedHeight(16);
        auto *below = line(header, false);
        below->setFixedHeight(16);
        above->setVisible(i > 0);
        below->setVisible(i + 1 < m_steps.size());
        auto *indicator = new ZavoStepIndicator(this, i);
        lineColumn->addWidget(above, 0, Qt::AlignHCenter);
        lineColumn->addWidget(indicator, 0, Qt::AlignHCenter);
        lineColumn->addWidget(below, 0, Qt::AlignHCenter);
        headerRow->addLayout(lineColumn);
        auto *title = new QLabel(m_steps[i].title, header);
        title->setFont(ZavoTheme::font(TextStyle::bodyLarge, Scale::of(this)));
        headerRow->addWidget(title, 1, Qt::AlignVCenter);
        column->addWidget(header);
        m_headers.append(header);
        m_indicators.append(indicator);
        m_titles.append(title);
        followTheme(title, [this, i] { colourTitle(i); });
        m_connectors.append(i + 1 < m_steps.size() ? below : nullptr);
        header->setProperty("above", QVariant::fromValue<QObject *>(above));

        auto *body = new QWidget(this);
        auto *bodyRow = new QHBoxLayout(body);
        bodyRow->setContentsMargins(24, 0, 24, 24);
        bodyRow->setSpacing(0);
        auto *band = new QWidget(body);
        band->setFixedWidth(36);
        auto *bandLine = line(band, false);
        bandLine->setGeometry(12, 0, 1, 4000);
        bandLine->setVisible(i + 1 < m_steps.size());
        bodyRow->addWidget(band);
        auto *content = new QVBoxLayout;
        if (m_steps[i].content)
            content->addWidget(m_steps[i].content);
        bodyRow->addLayout(content, 1);
        body->setProperty("content", QVariant::fromValue<QObject *>(content));
        body->setProperty("line", QVariant::fromValue<QObject *>(bandLine));
        column->addWidget(body);
        m_bodies.append(body);
    }
    column->addStretch();
}

void ZavoStepper::setConfiguration(int currentStep,
                                   const QList<ZavoStepState> &states,
                                   const QList<bool> &active)
{
    for (int i = 0; i < m_steps.size(); ++i) {
        m_oldStates.insert(i, m_steps[i].state);
        if (i < states.size())
            m_steps[i].state = states[i];
        if (i < active.size())
            m_steps[i].active = active[i];
    }
    const bool moved = currentStep != m_current;
    m_current = currentStep;
    refresh();
    // Another step opens at its top, whatever the previous one was scrolled to.
    if (moved && m_scroll)
        m_scroll->verticalScrollBar()->setValue(0);
}

void ZavoStepper::colourTitle(int index)
{
    QWidget *title = m_titles.value(index);
    if (!title || index >= m_steps.size())
        return;
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, titleColour(index));
    title->setPalette(palette);
}

void ZavoStepper::refresh()
{
    for (int i = 0; i < m_steps.size(); ++i) {
        const auto &s = m_steps[i];
        m_indicators[i]->setState(oldState(i), s.state);
        colourTitle(i);
        auto *header = static_cast<StepHeader *>(m_headers[i]);
        header->tappable = s.state != ZavoStepState::disabled;
        // A header left out of the focus answers the pointer only (a step's tap does nothing else).
        const bool focusable = s.focusable && s.state != ZavoStepState::disabled;
        keepForTheMouse(header, !focusable);
        if (focusable)
            header->setFocusPolicy(Qt::StrongFocus);
        header->setCursor(header->tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (QWidget *connector = m_connectors.value(i))
            colourLine(connector, connectorColour(s.active));
        if (m_type == ZavoStepperType::vertical) {
            if (auto *above = qobject_cast<QWidget *>(header->property("above").value<QObject *>()))
                colourLine(above, connectorColour(s.active));
            auto *body = m_bodies[i];
            if (auto *bandLine = qobject_cast<QWidget *>(body->property("line").value<QObject *>()))
                colourLine(bandLine, connectorColour(s.active));
            body->setVisible(i == m_current);
        }
    }
    // The page's controls under the current step.
    if (m_controls)
        m_controls->deleteLater();
    if (m_controlsBuilder) {
        m_controls = m_controlsBuilder(this, ZavoControlsDetails{m_current, m_current});
        if (m_controls) {
            if (m_type == ZavoStepperType::horizontal) {
                m_controlsHost->addWidget(m_controls);
            } else if (m_current >= 0 && m_current < m_bodies.size()) {
                auto *content = qobject_cast<QVBoxLayout *>(
                    m_bodies[m_current]->property("content").value<QObject *>());
                content->addWidget(m_controls);
            }
        }
    }
    if (m_stack && m_current >= 0 && m_current < m_stack->count())
        m_stack->setCurrentIndex(m_current);
}

ZavoStepIndicator::ZavoStepIndicator(ZavoStepper *stepper, int index)
    : QWidget(stepper)
    , m_stepper(stepper)
    , m_index(index)
{
    setObjectName(QStringLiteral("stepIndicator%1").arg(index));
    setFixedSize(ZavoStepper::kIndicatorWidth, int(stepper->stepIconHeight()) + 16);
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(ZavoStepper::kAnimationMs);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_progress = v.toDouble();
        update();
    });
}

void ZavoStepIndicator::setState(ZavoStepState oldState, ZavoStepState state)
{
    m_old = oldState;
    m_state = state;
    const bool shapeChanges = (oldState == ZavoStepState::error) != (state == ZavoStepState::error);
    if (oldState != state && shapeChanges) {
        m_progress = 0;
        m_fade->stop();
        m_fade->start();
    } else {
        m_fade->stop();
        m_progress = 1;
    }
    update();
}

bool ZavoStepIndicator::isCrossFading() const
{
    return m_fade->state() == QAbstractAnimation::Running;
}

void ZavoStepIndicator::paintCircle(QPainter &painter, ZavoStepState state, double opacity)
{
    if (opacity <= 0)
        return;
    painter.save();
    painter.setOpacity(opacity);
    const double h = m_stepper->stepIconHeight();
    const QRectF box(0, 8, ZavoStepper::kIndicatorWidth, h);
    const double d = std::min(box.width(), box.height());
    const QRectF circle(box.center() - QPointF(d / 2, d / 2), QSizeF(d, d));
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_stepper->circleColour(m_index));
    painter.drawEllipse(circle);
    const bool blackGlyph = ZavoTheme::isDark() && m_stepper->step(m_index).active;
    const QColor glyph = blackGlyph ? QColor(0, 0, 0, 222) : QColor(Qt::white);
    painter.setPen(state == ZavoStepState::error ? QColor(Qt::white) : glyph);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    switch (state) {
    case ZavoStepState::editing:
        paintKitIcon(painter, circle.adjusted(3, 3, -3, -3), KitIcon::pencil, glyph);
        break;
    case ZavoStepState::complete:
        paintKitIcon(painter, circle.adjusted(3, 3, -3, -3), KitIcon::check, glyph);
        break;
    case ZavoStepState::error:
        painter.drawText(circle, Qt::AlignCenter, QStringLiteral("!"));
        break;
    default:
        painter.drawText(circle, Qt::AlignCenter, QString::number(m_index + 1));
        break;
    }
    painter.restore();
}

void ZavoStepIndicator::paintTriangle(QPainter &painter, double opacity)
{
    if (opacity <= 0)
        return;
    painter.save();
    painter.setOpacity(opacity);
    const double h = m_stepper->stepIconHeight();
    const double th = 0.866025 * h;
    const double top = 8 + (h - th) / 2;
    QPainterPath triangle;
    triangle.moveTo(0, top + th);
    triangle.lineTo(ZavoStepper::kIndicatorWidth, top + th);
    triangle.lineTo(ZavoStepper::kIndicatorWidth / 2.0, top);
    triangle.closeSubpath();
    painter.fillPath(triangle,
                     ZavoTheme::isDark() ? QColor(ZavoStepper::kErrorDark) : QColor(Qt::red));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(QRectF(0, top + th * 0.8 - 12, ZavoStepper::kIndicatorWidth, 12),
                     Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("!"));
    painter.restore();
}

void ZavoStepIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_progress >= 1) {
        if (showsTriangle())
            paintTriangle(painter, 1);
        else
            paintCircle(painter, m_state, 1);
        return;
    }
    // Circle over the first 60 %, triangle over the last 60 %; the fading one keeps its old glyph.
    const double first = std::clamp(m_progress / 0.6, 0.0, 1.0);
    const double last = std::clamp((m_progress - 0.4) / 0.6, 0.0, 1.0);
    if (showsTriangle()) {
        paintCircle(painter, m_old, 1 - first);
        paintTriangle(painter, last);
    } else {
        paintTriangle(painter, 1 - first);
        paintCircle(painter, m_state, last);
    }
}

} // namespace zavo

#include "moc_zavo_stepper.cpp"
