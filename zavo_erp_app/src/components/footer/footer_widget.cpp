/*
 * Shows three labels in a row, a notice, a mode and a version, over a bar filled with one colour.
 * refreshTexts() chooses the words and refreshStyle() the fonts, colours, margins and height;
 * resizes and language changes run the first, theme and scale changes the second, and taps both.
 * Left taps on the version label are caught by an event filter and counted, which switches that
 * label between the version and a heart.
 */
#include "components/footer/footer_widget.h"

#include "extensions/scale.h"
#include "l10n/tx.h"
#include "services/app_config.h"
#include "services/package_info.h"
#include "theme/readable_colour.h"
#include "theme/style_enums.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace zavo {

namespace {

constexpr double kBarHeight = 30;   // height units
constexpr double kSidePadding = 16; // width units
constexpr double kFontSize = 12;    // font units

// Starts from a copy of the label's own palette so that its other colour roles are kept.
void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

FooterWidget::FooterWidget(QWidget *parent)
    : QWidget(parent)
    , m_notice(new QLabel(this))
    , m_mode(new QLabel(this))
    , m_version(new QLabel(this))
{
    setObjectName(QStringLiteral("FooterWidget"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_notice->setObjectName(QStringLiteral("footerNotice"));
    m_mode->setObjectName(QStringLiteral("footerMode"));
    m_version->setObjectName(QStringLiteral("footerVersion"));
    m_mode->setAlignment(Qt::AlignCenter);
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_version->setCursor(Qt::PointingHandCursor);
    // Only the words take taps, not the empty end of the third part.
    m_version->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_version->installEventFilter(this);
    for (QLabel *label : {m_notice, m_mode, m_version}) {
        label->setFocusPolicy(Qt::NoFocus);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
    }

    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    auto *start = new QHBoxLayout;
    start->addWidget(m_notice);
    auto *end = new QHBoxLayout;
    end->addStretch(1);
    end->addWidget(m_version);
    // Equal stretch gives each part a third of the bar, so the mode stays in the middle whatever
    // the lengths of the other two, as long as they fit.
    row->addLayout(start, 1);
    row->addWidget(m_mode, 1);
    row->addLayout(end, 1);

    Scale::follow(this);
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, &FooterWidget::refreshStyle);
    // Comes after the layout is built, because refreshStyle() uses layout() to set the margins.
    refresh();
}

double FooterWidget::longNoticeMinWidth()
{
    return BreakpointName::SM().width;
}

QString FooterWidget::shortNotice()
{
    return QStringLiteral("© TREVIK");
}

QString FooterWidget::longNotice()
{
    return shortNotice() + QStringLiteral(" - ")
           + tx("All rights reserved.", "Tous droits réservés.");
}

QString FooterWidget::versionText(const QString &version)
{
    return QStringLiteral("TREVIK") + QStringLiteral(" v") + version;
}

// Staging overrides the theme. Otherwise the container colour is used if the theme defines one,
// and the primary colour if not. The version text is matched against this same result.
QColor FooterWidget::backgroundColour() const
{
    if (AppConfig::isStaging())
        return QColor::fromRgba(kStagingColour);
    const ThemeSpec &theme = ZavoTheme::current();
    return theme.primaryContainer.isValid() ? theme.primaryContainer : theme.primary;
}

void FooterWidget::refresh()
{
    refreshTexts();
    refreshStyle();
}

void FooterWidget::refreshTexts()
{
    // The comparison is strict: a bar of exactly the limit width still gets the short notice.
    m_notice->setText(width() > longNoticeMinWidth() ? longNotice() : shortNotice());
    m_mode->setText(AppConfig::isStaging() ? QStringLiteral("MODE STAGING") : QString());
    m_version->setText(m_showHeart ? QStringLiteral("❤") : versionText(packageInfo().version));
}

void FooterWidget::refreshStyle()
{
    const Scale scale = Scale::of(this);
    const ThemeSpec &theme = ZavoTheme::current();
    const double pixels = scale.sf(kFontSize);
    // The staging bar does not take its colour from the theme, so its text does not either.
    const QColor text = AppConfig::isStaging() ? QColor(Qt::black) : theme.onPrimaryContainer;

    m_notice->setFont(ZavoTheme::fontOfPixels(pixels));
    setTextColour(m_notice, text);
    m_mode->setFont(ZavoTheme::fontOfPixels(pixels, QFont::Bold));
    setTextColour(m_mode, text);
    m_version->setFont(ZavoTheme::fontOfPixels(pixels, QFont::Medium));
    // The brand's blue, in the shade that reads on the bar (lighter on a dark one).
    setTextColour(m_version,
                  m_showHeart ? QColor(Qt::red) : readableOn(theme.primary, backgroundColour()));

    const int side = int(scale.sw(kSidePadding));
    layout()->setContentsMargins(side, 0, side, 0);
    // Must follow the font changes above, since sizeHint() measures the notice's font.
    setFixedHeight(sizeHint().height());
    update();
}

QSize FooterWidget::sizeHint() const
{
    const Scale scale = Scale::of(this);
    const int text = QFontMetrics(m_notice->font()).height();
    // The bar is at least 4 pixels taller than a line of text: if its 30 units scale down to 15
    // pixels and the text needs 16, it becomes 20 high.
    return {int(scale.sw(Scale::kDesignWidth)), std::max(int(scale.sh(kBarHeight)), text + 4)};
}

// It takes kTapsForHeart taps to bring the heart up but a single one to remove it. The count
// returns to 0 at each switch, so the next round needs the full number again; no time limit
// applies between taps.
void FooterWidget::onTapTextEasterEgg()
{
    ++m_tapCount;
    if (!m_showHeart && m_tapCount >= kTapsForHeart) {
        m_showHeart = true;
        m_tapCount = 0;
    } else if (m_showHeart && m_tapCount >= 1) {
        m_showHeart = false;
        m_tapCount = 0;
    }
    refresh();
}

bool FooterWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The label takes the presses (a quick second one arrives as a double
    // click), so every release of a tap comes back to it.
    if (watched == m_version
        && (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonDblClick))
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    // A release outside the label is not counted, so dragging off it cancels the tap.
    if (watched == m_version && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton
            && m_version->rect().contains(mouse->position().toPoint())) {
            onTapTextEasterEgg();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Both events are still passed to the base class after the refresh.
bool FooterWidget::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        refreshTexts();
    else if (event->type() == Scale::rescaleEventType())
        refreshStyle();
    return QWidget::event(event);
}

void FooterWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The width decides between the long and the short notice, so the texts are chosen again at
    // each resize.
    refreshTexts();
}

void FooterWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColour());
}

} // namespace zavo

#include "moc_footer_widget.cpp"
