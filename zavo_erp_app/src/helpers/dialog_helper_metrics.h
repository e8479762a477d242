/*
 * Asks Scale::of for the widget's scale on each call and keeps nothing; the integer forms round
 * the result and never return less than 1.
 */
#pragma once

// Shorthands over Scale and tx for the dialogs, toasts, loader and overlays.
#include "extensions/scale.h"
#include "l10n/tx.h"

#include <QWidget>

namespace zavo::dialog_metrics {

inline double sw(const QWidget *context, double value)
{
    return Scale::of(context).sw(value);
}
inline double sh(const QWidget *context, double value)
{
    return Scale::of(context).sh(value);
}
inline double sf(const QWidget *context, double value)
{
    return Scale::of(context).sf(value);
}
// A value that scales to 0.4 rounds to 0 and is raised to 1, but so is 0 itself.
inline int isw(const QWidget *c, double v)
{
    return qMax(1, qRound(sw(c, v)));
}
inline int ish(const QWidget *c, double v)
{
    return qMax(1, qRound(sh(c, v)));
}
inline int isf(const QWidget *c, double v)
{
    return qMax(1, qRound(sf(c, v)));
}

inline QString text(const char *english, const char *french)
{
    return tx(english, french);
}

} // namespace zavo::dialog_metrics
