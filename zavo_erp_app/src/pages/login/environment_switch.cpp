/*
 * Draws a two-segment switch between production and staging and tells its owner which one the user
 * clicked. The exclusive button group holds the choice, so there is no separate field to keep in
 * step. A click leads to environmentChosen, while setEnvironment() moves the mark silently;
 * applying the choice is left to whoever listens.
 */
#include "pages/login/environment_switch.h"

#include "services/app_config.h"
#include "styles/zavo_palette.h"
#include "theme/follow_theme.h"
#include "theme/zavo_theme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace zavo {

namespace {

// The value serves twice: in the object name, which the style sheet's #environment_prod and
// #environment_staging rules must match to round the outer corners, and as the property the click
// handler sends on.
QPushButton *segmentButton(const char *label, const char *value, QWidget *parent)
{
    auto *button = new QPushButton(QString::fromLatin1(label), parent);
    button->setObjectName(QStringLiteral("environment_%1").arg(QLatin1String(value)));
    button->setProperty("environment", QString::fromLatin1(value));
    button->setCheckable(true);
    // Reached by Tab, chosen by Space or Enter; a click leaves the focus in the form.
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumWidth(84);
    return button;
}

// The segment not chosen lies on the band's own ground: a white one on a dark
// band would stand out as the chosen one.
QString segmentsSheet()
{
    const ThemeSpec &theme = ZavoTheme::current();
    const QString ground = theme.isDark() ? theme.background.name() : QStringLiteral("white");
    // The brand colour %1 is border and text of a free segment and becomes the ground of the
    // checked one. Staging drops its left border so that the shared edge is not drawn twice.
    return QStringLiteral(
               "QPushButton { border: 1px solid %1; padding: 4px 12px; background: %2; color: %1; }"
               "QPushButton:checked { background: %1; color: white; font-weight: bold; }"
               "QPushButton:focus { border: 2px solid %3; }"
               "QPushButton#environment_prod { border-top-left-radius: 14px; "
               "border-bottom-left-radius: 14px; }"
               "QPushButton#environment_staging { border-top-right-radius: 14px; "
               "border-bottom-right-radius: 14px; "
               "border-left: none; }")
        .arg(Palette::css(Palette::kBrandButton), ground, Palette::css(Palette::kFocusedButtonSide));
}

} // namespace

EnvironmentSwitch::EnvironmentSwitch(QWidget *parent)
    : QWidget(parent)
    , m_prod(segmentButton("PROD", AppConfig::kProduction, this))
    , m_staging(segmentButton("STAGING", AppConfig::kStaging, this))
{
    setObjectName(QStringLiteral("environmentSwitch"));
    // The sheet is rebuilt inside the callback because its colours come from the theme current at
    // that moment.
    followTheme(this, [this] { setStyleSheet(segmentsSheet()); });
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_prod);
    group->addButton(m_staging);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_prod);
    row->addWidget(m_staging);
    // buttonClicked answers clicks and not setChecked(), so the setEnvironment() call below emits
    // nothing. Clicking the segment already chosen does emit again.
    connect(group, &QButtonGroup::buttonClicked, this, [this](QAbstractButton *button) {
        emit environmentChosen(button->property("environment").toString());
    });
    setEnvironment(AppConfig::environment());
}

// Any value other than staging, an unknown one included, selects PROD. Going from staging to PROD,
// the group ignores the unchecking on the first line, and checking PROD on the second releases
// staging.
void EnvironmentSwitch::setEnvironment(const QString &environment)
{
    m_staging->setChecked(environment == QLatin1String(AppConfig::kStaging));
    m_prod->setChecked(environment != QLatin1String(AppConfig::kStaging));
}

QString EnvironmentSwitch::environment() const
{
    return QString::fromLatin1(m_staging->isChecked() ? AppConfig::kStaging
                                                      : AppConfig::kProduction);
}

// Falls back to the PROD button for any other value, as setEnvironment() does, so the result is
// not null. The switch keeps ownership of the button.
QPushButton *EnvironmentSwitch::segment(const QString &environment) const
{
    return environment == QLatin1String(AppConfig::kStaging) ? m_staging : m_prod;
}

} // namespace zavo

#include "moc_environment_switch.cpp"
