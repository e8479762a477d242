#pragma once

// Boxes whose style sheet styles their children too: a sheet without a
// selector that paints a background or a border is applied to each child,
// so every label laid on a tinted band paints the tint once more.
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace zavo::testing {

inline QString widgetPath(const QWidget *widget)
{
    QStringList names;
    for (const QWidget *w = widget; w; w = w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                : w->objectName());
    return names.join(QLatin1Char('/'));
}

inline QStringList boxesStylingTheirChildren(const QWidget *root)
{
    static const QRegularExpression paints(
        QStringLiteral("(^|;)\\s*(background(-color)?\\s*:\\s*(?!transparent)|border)"));
    QStringList found;
    QList<const QWidget *> widgets{root};
    for (const QWidget *child : root->findChildren<QWidget *>())
        widgets.append(child);
    for (const QWidget *widget : widgets) {
        const QString sheet = widget->styleSheet();
        if (sheet.isEmpty() || sheet.contains(QLatin1Char('{')) || !paints.match(sheet).hasMatch())
            continue;
        if (!widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
            found.append(widgetPath(widget) + QStringLiteral(": ") + sheet);
    }
    return found;
}

} // namespace zavo::testing
