/*
 * Runs a callback at once and again on each palette change its widget receives, which keeps
 * colours taken from the theme current. The icon, icon widget and ink helpers wrap their work in
 * such a callback. Colours travel as functions rather than values, so each run reads the theme
 * then in force.
 */
#include "theme/follow_theme.h"

#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QAbstractButton>
#include <QEvent>
#include <QWidget>

namespace zavo {

namespace {

// The theme installs its palette on the application after its colours, so
// that the colours are the new ones when the palette change arrives.
class ThemeFollower : public QObject
{
public:
    ThemeFollower(QWidget *widget, std::function<void()> apply)
        : QObject(widget)
        , m_apply(std::move(apply))
    {
        // The follower is a child of the widget it watches, so it is deleted with it and nobody
        // has to keep the pointer.
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool themeChanged = event->type() == QEvent::ApplicationPaletteChange
                                  || event->type() == QEvent::PaletteChange;
        // What `apply` sets on the widget is itself a palette change.
        if (themeChanged && !m_applying) {
            m_applying = true;
            m_apply();
            m_applying = false;
        }
        // The base filter returns false, so the widget still handles the palette change itself.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_apply;
    bool m_applying = false;
};

} // namespace

void followTheme(QWidget *widget, std::function<void()> apply)
{
    if (!widget || !apply)
        return;
    // Must come before the move below, which empties `apply`; the filter is not installed yet, so
    // this run cannot trigger it.
    apply();
    new ThemeFollower(widget, std::move(apply));
}

ThemeColour themeColour(QColor ThemeSpec::*role)
{
    // Captures which member to read, not its colour; a captured colour would stay that of the old
    // theme.
    return [role] { return ZavoTheme::current().*role; };
}

ThemeColour themeIconColour(QColor ThemeSpec::*role)
{
    return [role] {
        const ThemeSpec &theme = ZavoTheme::current();
        return theme.iconColor.value_or(theme.*role);
    };
}

ThemeColour readableThemeColour(QColor ink)
{
    return [ink] { return readableOnThemeFill(ZavoTheme::current(), ink, Qt::transparent); };
}

void followThemeIcon(QAbstractButton *button, KitIcon icon, ThemeColour colour, int size)
{
    // Calling an empty std::function throws, so a missing colour has to be caught before
    // followTheme makes its first run.
    if (!button || !colour)
        return;
    followTheme(button, [button, icon, colour = std::move(colour), size] {
        button->setIcon(kitIcon(icon, colour(), size));
    });
}

void followThemeColour(KitIconWidget *widget, ThemeColour colour)
{
    if (!widget || !colour)
        return;
    followTheme(widget, [widget, colour = std::move(colour)] { widget->setColour(colour()); });
}

void followReadableInk(QWidget *widget, QColor ink)
{
    followReadableInk(widget, [ink] { return ink; });
}

void followReadableInk(QWidget *widget, ThemeColour ink)
{
    followTheme(widget, [widget, ink = std::move(ink)] {
        const QColor readable = readableOnThemeFill(ZavoTheme::current(), ink(), Qt::transparent);
        // Replaces the widget's whole style sheet on each run, so other rules set on the same
        // widget do not survive it.
        widget->setStyleSheet(QStringLiteral("color: %1;").arg(readable.name()));
    });
}

} // namespace zavo
