/*
 * Builds the widgets of a warehouse's route: the rows of aisles and locations, the hint text and
 * the preview. A row starts in routeRow() with its frame, gets its badge, code and name from the
 * two make functions, and ends in routeFinishRow() with its buttons and handle. Nothing is
 * connected here: the RouteStepParts returned give the caller the pieces to wire up. The widgets
 * returned have no parent, so the caller has to place or own them. Styles handed to followTheme
 * read the current theme when they run; the others are fixed when the widget is built.
 */
#include "pages/warehouse/warehouse_route_rows.h"

#include "pages/warehouse/route_step_list.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

// The badge shows a place counted from 1, so index 0 reads "1". A round one is 24 pixels wide with
// a radius of 24 / 2 = 12, which makes a circle; a square one is 20 wide with corners of 4.
QLabel *routeBadge(int index, bool square)
{
    auto *badge = new QLabel(QString::number(index + 1));
    badge->setObjectName(QStringLiteral("positionBadge"));
    badge->setAlignment(Qt::AlignCenter);
    const int size = square ? 20 : 24;
    badge->setFixedSize(size, size);
    // The sizes are captured by value, but the theme is looked up inside, so that each run takes
    // the colours of that moment.
    followTheme(badge, [badge, square, size] {
        const ThemeSpec &theme = ZavoTheme::current();
        badge->setStyleSheet(
            QStringLiteral("background:%1;color:%2;border-radius:%3px;font-weight:600;"
                           "font-size:%4px")
                .arg(theme.primary.name(), theme.onPrimary.name())
                .arg(square ? 4 : size / 2)
                .arg(square ? 10 : 12));
    });
    return badge;
}

// `name` becomes the object name by which the button can be found; it is not shown to the user.
QToolButton *routeIconButton(KitIcon icon, ThemeColour colour, const QString &name)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    followThemeIcon(button, icon, std::move(colour), 18);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A plain label without any behaviour of its own; it reaches the caller as the row's `handle`.
QLabel *routeGrip()
{
    auto *grip = new QLabel(QStringLiteral("⠿"));
    grip->setObjectName(QStringLiteral("dragHandle"));
    grip->setToolTip(QStringLiteral("Glisser pour réordonner"));
    grip->setStyleSheet(QStringLiteral("font-size:18px;padding:0 4px"));
    return grip;
}

// The surface text colour at 60 % opacity. HexArgb is needed because the default name drops the
// alpha: 0.6 gives a text such as "#99rrggbb". The colour is read at the call, so a label keeps
// the one it was built with.
QString routeMutedColour()
{
    QColor muted = ZavoTheme::current().onSurface;
    muted.setAlphaF(0.6);
    return muted.name(QColor::HexArgb);
}

// Code in semi-bold, the name under it when there is one.
QWidget *routeCodeAndName(const QString &code, const QString &name)
{
    // `box` owns the labels through its layout, so callers handle a single widget.
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const Scale scale = Scale::of(box);
    auto *codeLabel = new QLabel(code);
    codeLabel->setFont(ZavoTheme::font(TextStyle::bodyMedium, scale, QFont::DemiBold));
    column->addWidget(codeLabel);
    if (!name.isEmpty()) {
        auto *nameLabel = new QLabel(name);
        nameLabel->setObjectName(QStringLiteral("stepName"));
        // The font comes before the cut below, which measures the name with the label's font
        // metrics.
        nameLabel->setFont(ZavoTheme::fontOfPixels(scale.sf(12)));
        nameLabel->setStyleSheet(QStringLiteral("color:%1").arg(routeMutedColour()));
        // Lets the layout squeeze the label below the width of its text; otherwise a long name
        // would keep the row from narrowing.
        nameLabel->setMinimumWidth(1);
        // Cuts the name to 220 pixels with an ellipsis at its end; the tooltip keeps it whole. The
        // limit is not scaled, though the font is, so a larger scale shows fewer letters.
        nameLabel->setText(nameLabel->fontMetrics().elidedText(name, Qt::ElideRight, 220));
        nameLabel->setToolTip(name);
        column->addWidget(nameLabel);
    }
    return box;
}

// `objectName` also serves as the style's selector, so it has to be unique and usable as an
// identifier, as "aisle_12" is. Selection is fixed at this point: showing another row as selected
// takes new rows.
RouteStepParts routeRow(const QString &objectName, bool selected)
{
    RouteStepParts parts;
    parts.row = new RouteStepRow;
    parts.row->setObjectName(objectName);
    const QString tint = selected ? QStringLiteral("rgba(94,129,162,0.18)")
                                  : QStringLiteral("transparent");
    // Captures the row's pointer rather than `parts`, a local that is gone if the style is set
    // again later. The "#name" selector keeps the border and background off the labels and buttons
    // inside the row.
    followTheme(parts.row, [row = parts.row, objectName, tint] {
        row->setStyleSheet(
            QStringLiteral("#%1{background:%2;border:1px solid %3;border-radius:8px}")
                .arg(objectName, tint, ZavoTheme::current().outline.name()));
    });
    return parts;
}

// To be called last: it appends to the line, so whatever the caller adds before stays to the left.
// `kind` and `id` make the object names: "aisle" and 12 give "aisleEdit_12" and "aisleDelete_12".
void routeFinishRow(RouteStepParts &parts, QHBoxLayout *line, qint64 id, const char *kind)
{
    parts.edit = routeIconButton(KitIcon::pencil,
                                 themeColour(&ThemeSpec::onSurface),
                                 QStringLiteral("%1Edit_%2").arg(QLatin1String(kind)).arg(id));
    parts.edit->setToolTip(QStringLiteral("Modifier"));
    parts.remove = routeIconButton(KitIcon::bin,
                                   themeColour(&ThemeSpec::error),
                                   QStringLiteral("%1Delete_%2").arg(QLatin1String(kind)).arg(id));
    parts.remove->setToolTip(QStringLiteral("Supprimer"));
    parts.handle = routeGrip();
    // `line` is the layout of the row, so adding the three widgets also makes them the row's
    // children, deleted with it.
    line->addWidget(parts.edit);
    line->addWidget(parts.remove);
    line->addWidget(parts.handle);
}

} // namespace

// `index` is the aisle's place in the list, counted from 0; its id only serves the object names.
// After a reorder the badges are right again once the rows are rebuilt.
RouteStepParts makeAisleRow(const WarehouseAisle &aisle, int index, bool selected)
{
    RouteStepParts parts = routeRow(QStringLiteral("aisle_%1").arg(aisle.id), selected);
    auto *line = new QHBoxLayout(parts.row);
    line->setContentsMargins(8, 6, 4, 6);
    line->addWidget(routeBadge(index, false));
    // The stretch of 1 gives this column the spare width, which pushes the count, buttons and
    // handle to the right edge.
    line->addWidget(routeCodeAndName(aisle.code, aisle.name), 1);
    auto *count = new QLabel(QStringLiteral("%1 empl.").arg(aisle.locations.size()));
    count->setObjectName(QStringLiteral("locationCount"));
    count->setStyleSheet(QStringLiteral("color:%1").arg(routeMutedColour()));
    line->addWidget(count);
    routeFinishRow(parts, line, aisle.id, "aisle");
    return parts;
}

// Built as an aisle row is, but never tinted, since locations have no selection here.
RouteStepParts makeLocationRow(const WarehouseLocation &location, int index)
{
    RouteStepParts parts = routeRow(QStringLiteral("location_%1").arg(location.id), false);
    auto *line = new QHBoxLayout(parts.row);
    line->setContentsMargins(8, 6, 4, 6);
    line->addWidget(routeBadge(index, false));
    line->addWidget(routeCodeAndName(location.code, location.name), 1);
    // The complements stand beside the name in this row, whereas the preview shows them in place
    // of it. Without any, no label is added.
    if (!location.complements.isEmpty()) {
        auto *complements = new QLabel(location.complements);
        complements->setObjectName(QStringLiteral("stepComplements"));
        complements->setStyleSheet(QStringLiteral("font-size:11px;color:%1").arg(routeMutedColour()));
        line->addWidget(complements);
    }
    routeFinishRow(parts, line, location.id, "location");
    return parts;
}

// The text wraps and keeps 32 pixels of space around it, so a long hint grows in height instead of
// widening the page.
QLabel *makeRouteHint(const QString &text)
{
    auto *hint = new QLabel(text);
    hint->setObjectName(QStringLiteral("routeHint"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    hint->setMargin(32);
    hint->setStyleSheet(QStringLiteral("color:%1").arg(routeMutedColour()));
    return hint;
}

// A picture of the lists as they stand at the call: nothing links it to `aisles` afterwards, so
// each change of order or content needs a new preview. With no aisles it holds just the stretch.
QWidget *makeRoutePreview(const QList<WarehouseAisle> &aisles)
{
    const ThemeSpec &theme = ZavoTheme::current();
    auto *preview = new QWidget;
    preview->setObjectName(QStringLiteral("routePreview"));
    auto *column = new QVBoxLayout(preview);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (int index = 0; index < aisles.size(); ++index) {
        const WarehouseAisle &aisle = aisles[index];
        auto *card = new QFrame;
        card->setObjectName(QStringLiteral("previewAisle_%1").arg(aisle.id));
        card->setStyleSheet(QStringLiteral("#%1{border:1px solid %2;border-radius:8px}")
                                .arg(card->objectName(), theme.outline.name()));
        auto *lines = new QVBoxLayout(card);
        lines->setContentsMargins(8, 6, 8, 6);
        lines->setSpacing(3);
        auto *head = new QHBoxLayout;
        head->addWidget(routeBadge(index, false));
        auto *code = new QLabel(aisle.code);
        // Looks the theme up again rather than using `theme` from outside, as this function may
        // run after makeRoutePreview() has returned.
        followTheme(code, [code] {
            const ThemeSpec &shown = ZavoTheme::current();
            code->setStyleSheet(
                QStringLiteral("font-family:monospace;font-weight:600;color:%1")
                    .arg(readableOnThemeFill(shown, shown.primary, Qt::transparent).name()));
        });
        head->addWidget(code);
        auto *name = new QLabel(aisle.name);
        // Allows a long name to be clipped in a narrow preview instead of pushing the count out of
        // the card.
        name->setMinimumWidth(1);
        head->addWidget(name, 1);
        auto *count = new QLabel(QString::number(aisle.locations.size()));
        count->setStyleSheet(QStringLiteral("border:1px solid %1;border-radius:4px;padding:0 5px")
                                 .arg(theme.outline.name()));
        head->addWidget(count);
        lines->addLayout(head);
        // Numbering starts again in each aisle: the third location of the second aisle is a square
        // 3 under a round 2.
        for (int at = 0; at < aisle.locations.size(); ++at) {
            const WarehouseLocation &location = aisle.locations[at];
            auto *step = new QWidget;
            step->setObjectName(QStringLiteral("previewLocation_%1").arg(location.id));
            auto *row = new QHBoxLayout(step);
            // The indent of 28 starts the step just past the aisle's badge, which is 24 wide and
            // sits at the same card margin.
            row->setContentsMargins(28, 0, 0, 0);
            row->addWidget(routeBadge(at, true));
            auto *locationCode = new QLabel(location.code);
            locationCode->setStyleSheet(QStringLiteral("font-family:monospace"));
            row->addWidget(locationCode);
            row->addWidget(new QLabel(QStringLiteral("›")));
            // What the preparer reads at the location: its complements, else its name.
            auto *detail = new QLabel(location.complements.isEmpty() ? location.name
                                                                     : location.complements);
            detail->setObjectName(QStringLiteral("previewDetail"));
            detail->setMinimumWidth(1);
            row->addWidget(detail, 1);
            lines->addWidget(step);
        }
        column->addWidget(card);
    }
    // Takes the height left over, so that a few cards stay together at the top instead of
    // spreading out.
    column->addStretch();
    return preview;
}

} // namespace zavo
