#pragma once

// Design-unit conversion (1920 x 1080 design) and the bilingual text choice
// used by the dialogs, toasts, loader and overlays.
#include <QLocale>
#include <QString>
#include <QWidget>

namespace zavo::dialog_metrics {

inline QSize windowSize(const QWidget *context)
{
    const QWidget *w = context ? context->window() : nullptr;
    const QSize size = w ? w->size() : QSize(1920, 1080);
    return size.isEmpty() ? QSize(1920, 1080) : size;
}

inline double sw(const QWidget *context, double value) { return value * windowSize(context).width() / 1920.0; }
inline double sh(const QWidget *context, double value) { return value * windowSize(context).height() / 1080.0; }
inline double sf(const QWidget *context, double value)
{
    const QSize s = windowSize(context);
    return value * qMin(s.width() / 1920.0, s.height() / 1080.0);
}
inline int isw(const QWidget *c, double v) { return qMax(1, qRound(sw(c, v))); }
inline int ish(const QWidget *c, double v) { return qMax(1, qRound(sh(c, v))); }
inline int isf(const QWidget *c, double v) { return qMax(1, qRound(sf(c, v))); }

inline QString text(const char *english, const char *french)
{
    return QString::fromUtf8(QLocale().language() == QLocale::French ? french : english);
}

} // namespace zavo::dialog_metrics
