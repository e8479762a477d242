#include "components/toast.h"

#include "helpers/dialog_helper_icons.h"
#include "helpers/dialog_helper_metrics.h"
#include "l10n/follow_language.h"
#include "styles/readable_ink.h"
#include "styles/zavo_palette.h"
#include "theme/widgets/word_breaking_label.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

using namespace dialog_metrics;

namespace {
ToastTimings s_timings;
const char *const kHostName = "zavoToastHost";
const char *const kKeepClear = "zavoToastsKeepClear";

StatusIcon iconOf(ToastKind kind)
{
    switch (kind) {
    case ToastKind::success:
        return StatusIcon::success;
    case ToastKind::error:
        return StatusIcon::error;
    case ToastKind::info:
        return StatusIcon::information;
    case ToastKind::warning:
        return StatusIcon::warning;
    }
    return StatusIcon::information;
}

class ToastCloseButton : public QPushButton
{
public:
    explicit ToastCloseButton(int size, QColor ink, QWidget *parent)
        : QPushButton(parent)
        , m_ink(ink)
    {
        setFixedSize(size, size);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
        followLanguage(this, [this] { setAccessibleName(tx("Close", "Fermer")); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor ink = m_ink;
        ink.setAlpha(underMouse() ? 255 : 210);
        paintStatusIcon(painter, rect(), StatusIcon::close, ink);
    }

private:
    QColor m_ink;
};
} // namespace

QColor toastColour(ToastKind kind)
{
    switch (kind) {
    case ToastKind::success:
        return QColor::fromRgba(Palette::kToastSuccess);
    case ToastKind::error:
        return QColor::fromRgba(Palette::kToastError);
    case ToastKind::info:
        return QColor::fromRgba(Palette::kToastInformation);
    case ToastKind::warning:
        return QColor::fromRgba(Palette::kToastWarning);
    }
    return QColor::fromRgba(Palette::kToastInformation);
}

QColor toastInk(ToastKind kind)
{
    return readableOn(Qt::white, toastColour(kind));
}

ZavoToast::ZavoToast(const QString &title,
                     ToastKind kind,
                     std::optional<QString> subtitle,
                     ToastTimings timings,
                     QWidget *parent)
    : QFrame(parent)
    , m_kind(kind)
    , m_timings(timings)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_StyledBackground, false);
    const QWidget *ctx = parent;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(isf(ctx, 14), isf(ctx, 12), isf(ctx, 10), isf(ctx, 12));
    row->setSpacing(isf(ctx, 10));
    const QString ink
        = QStringLiteral("color: %1; background: transparent;").arg(toastInk(kind).name());
    row->addWidget(new StatusIconWidget(iconOf(kind), toastInk(kind), qMax(18, isf(ctx, 24)), this),
                   0,
                   Qt::AlignTop);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    m_title = new WordBreakingLabel(title, this);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(qMax(12, isf(ctx, 15)));
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(ink);
    lines->addWidget(m_title);
    if (subtitle) {
        m_subtitle = new WordBreakingLabel(*subtitle, this);
        QFont f = m_subtitle->font();
        f.setPixelSize(qMax(11, isf(ctx, 13)));
        m_subtitle->setFont(f);
        m_subtitle->setStyleSheet(ink);
        lines->addWidget(m_subtitle);
    }
    row->addLayout(lines, 1);
    m_close = new ToastCloseButton(qMax(16, isf(ctx, 20)), toastInk(kind), this);
    row->addWidget(m_close, 0, Qt::AlignTop);
    connect(m_close, &QPushButton::clicked, this, &ZavoToast::dismiss);

    m_life = new QTimer(this);
    m_life->setSingleShot(true);
    connect(m_life, &QTimer::timeout, this, &ZavoToast::dismiss);

    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(1.0);
    setGraphicsEffect(m_opacity);
}

QString ZavoToast::title() const
{
    return m_title->text();
}

std::optional<QString> ZavoToast::subtitle() const
{
    return m_subtitle ? std::optional<QString>(m_subtitle->text()) : std::nullopt;
}

void ZavoToast::start()
{
    m_life->start(m_timings.lifetime);
    if (m_timings.fade.count() > 0) {
        auto *fadeIn = new QPropertyAnimation(m_opacity, "opacity", this);
        fadeIn->setDuration(int(m_timings.fade.count()));
        fadeIn->setStartValue(0.0);
        fadeIn->setEndValue(1.0);
        fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void ZavoToast::hold()
{
    if (m_held || m_dismissing)
        return;
    m_held = true;
    m_life->stop();
    hide();
}

void ZavoToast::release()
{
    if (!m_held)
        return;
    m_held = false;
    show();
    start();
}

void ZavoToast::dismiss()
{
    if (m_dismissing)
        return;
    m_dismissing = true;
    m_held = false;
    m_life->stop();
    if (m_timings.fade.count() <= 0) {
        finish();
        return;
    }
    auto *fadeOut = new QPropertyAnimation(m_opacity, "opacity", this);
    fadeOut->setDuration(int(m_timings.fade.count()));
    fadeOut->setEndValue(0.0);
    connect(fadeOut, &QPropertyAnimation::finished, this, &ZavoToast::finish);
    fadeOut->start(QAbstractAnimation::DeleteWhenStopped);
}

void ZavoToast::finish()
{
    hide();
    emit dismissed();
    deleteLater();
}

void ZavoToast::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = qMax(4.0, sf(this, 12));
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(path, toastColour(m_kind));
}

ToastHost::ToastHost(QWidget *window)
    : QWidget(window)
    , m_window(window)
{
    setObjectName(kHostName);
    setFocusPolicy(Qt::NoFocus);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    m_column->setSizeConstraint(QLayout::SetFixedSize);
    window->installEventFilter(this);
    installEventFilter(this);
}

ToastHost *ToastHost::existing(QWidget *context)
{
    QWidget *window = context ? context->window() : nullptr;
    return window ? window->findChild<ToastHost *>(kHostName, Qt::FindDirectChildrenOnly) : nullptr;
}

ToastHost *ToastHost::of(QWidget *context)
{
    if (ToastHost *host = existing(context))
        return host;
    return context ? new ToastHost(context->window()) : nullptr;
}

void ToastHost::setTimings(ToastTimings timings)
{
    s_timings = timings;
}

ToastTimings ToastHost::timings()
{
    return s_timings;
}

ZavoToast *ToastHost::push(const QString &title, ToastKind kind, std::optional<QString> subtitle)
{
    auto *toast = new ZavoToast(title, kind, std::move(subtitle), s_timings, this);
    toast->setFixedWidth(widthFor(toast));
    m_column->insertWidget(0, toast, 0, Qt::AlignRight);
    toast->show();
    connect(toast, &ZavoToast::dismissed, this, [this] {
        QTimer::singleShot(0, this, &ToastHost::relayout);
    });
    QWidget::show();
    raise();
    relayout();
    toast->start();
    return toast;
}

QList<ZavoToast *> ToastHost::toasts() const
{
    QList<ZavoToast *> list;
    for (int i = 0; i < m_column->count(); ++i)
        if (auto *toast = qobject_cast<ZavoToast *>(m_column->itemAt(i)->widget());
            toast && toast->isVisibleTo(this))
            list.append(toast);
    return list;
}

int ToastHost::margin() const
{
    return qMax(8, isf(m_window, 16));
}

int ToastHost::widthFor(const ZavoToast *toast) const
{
    const int usual = qBound(260, isw(m_window, 380), 480);
    const int widest = qMax(usual, m_window->width() - 2 * margin());
    const int tallest = m_window->height() - topClear(margin()) - margin();
    // A text too long for the window's height at the usual width takes more of its width.
    int width = usual;
    while (width < widest && toast->heightForWidth(width) > tallest)
        width = qMin(widest, width + usual / 2);
    return width;
}

void ToastHost::fitToWindow(int room)
{
    int used = 0;
    for (int i = 0; i < m_column->count(); ++i) {
        auto *toast = qobject_cast<ZavoToast *>(m_column->itemAt(i)->widget());
        if (!toast || (toast->isDismissing() && !toast->isVisibleTo(this)))
            continue;
        const int width = toast->minimumWidth();
        const int height = toast->hasHeightForWidth() ? toast->heightForWidth(width)
                                                      : toast->sizeHint().height();
        const int needed = height + (used > 0 ? m_column->spacing() : 0);
        // The newest always shows, however tall.
        if (used == 0 || used + needed <= room) {
            toast->release();
            used += needed;
        } else {
            toast->hold();
            used = room + 1; // the older ones wait behind it
        }
    }
}

void ToastHost::relayout()
{
    if (!m_window)
        return;
    const int top = topClear(margin());
    fitToWindow(m_window->height() - top - margin());
    adjustSize();
    move(m_window->width() - width() - margin(), top);
    if (toasts().isEmpty())
        hide();
}

void ToastHost::keepClear(QWidget *bar)
{
    bar->setProperty(kKeepClear, true);
}

int ToastHost::topClear(int margin) const
{
    int top = margin;
    for (const QWidget *bar : m_window->findChildren<QWidget *>())
        if (bar->property(kKeepClear).toBool() && bar->isVisible())
            top = qMax(top, bar->mapTo(m_window.data(), QPoint(0, bar->height())).y() + margin);
    return top;
}

bool ToastHost::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_window && event->type() == QEvent::Resize)
        || (watched == this && event->type() == QEvent::LayoutRequest))
        QTimer::singleShot(0, this, &ToastHost::relayout);
    return QWidget::eventFilter(watched, event);
}

} // namespace zavo

#include "moc_toast.cpp"
