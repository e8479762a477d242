/*
 * Builds the widgets and number texts shared by the header dialogs, as free functions that keep no
 * state between calls. A dialog calls cardColumn once and keeps the layout it gives; at each
 * change it empties that layout with clear, adds new cards and then calls fitCardColumn. Card and
 * save button colours are read from the theme when the widget is made, while icon buttons are
 * handed to followThemeIcon.
 */
#include "pages/document_editor/header_extras/document_header_extras_kit.h"

#include "components/key_tap.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/surface_scroll.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

namespace zavo::DocumentHeaderExtrasKit {

// `context` only gives the scale. The scroll area comes without a parent, so the caller must put
// it in a layout, and `cards` must not be null.
QScrollArea *cardColumn(QWidget *context, QVBoxLayout **cards)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    QScrollArea *scroll = surfaceScroll(column, nullptr);
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMaximumHeight(int(Scale::of(context).sh(360)));
    *cards = layout;
    return scroll;
}

QFrame *card(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("headerExtraCard"));
    frame->setFrameShape(QFrame::StyledPanel);
    const ThemeSpec &theme = ZavoTheme::current();
    // The selector names the frame, so labels inside get no border of their own. It must match the
    // object name above: a card given another name loses its border.
    frame->setStyleSheet(QStringLiteral("#headerExtraCard { border: 1px solid %1; border-radius: 6px; }")
                             .arg(theme.outline.name()));
    return frame;
}

QLabel *emptyText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("headerExtrasEmpty"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

ZavoElevatedButton *saveButton(QWidget *parent)
{
    auto *button = new ZavoElevatedButton(QStringLiteral("Enregistrer"), parent);
    button->setObjectName(QStringLiteral("headerExtrasSave"));
    const ThemeSpec &theme = ZavoTheme::current();
    button->setBackgroundColor(theme.primary);
    button->setForegroundColor(theme.onPrimary);
    return button;
}

ZavoElevatedButton *greenButton(const QString &text, QWidget *parent)
{
    auto *button = new ZavoElevatedButton(text, parent);
    button->setBackgroundColor(QColor(0x00, 0xB2, 0x43));
    button->setForegroundColor(Qt::white);
    return button;
}

QToolButton *iconButton(KitIcon icon, const QString &tooltip, ThemeColour colour, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    followThemeIcon(button, icon, std::move(colour), 20);
    button->setToolTip(tooltip);
    button->setAutoRaise(true);
    reachByTab(button);
    return button;
}

void fitCardColumn(QVBoxLayout *cards)
{
    QWidget *column = cards->parentWidget();
    // Goes from the column to the viewport and from there to the scroll area. A layout placed
    // elsewhere is left alone.
    auto *scroll = column ? qobject_cast<QScrollArea *>(column->parentWidget() ? column->parentWidget()->parentWidget() : nullptr) : nullptr;
    if (!scroll)
        return;
    // Makes the layout count the cards just added before its size is asked.
    cards->activate();
    const int wanted = column->sizeHint().height() + 2 * scroll->frameWidth();
    // With a maximum of 360, cards needing 200 get 200 and cards needing 500 get 360 and scroll.
    // Fewer cards lower it again.
    scroll->setMinimumHeight(std::min(wanted, scroll->maximumHeight()));
}

// Returned by value, so each caller sets its focus and padding on its own copy.
CustomDialogOptions dialogOptions()
{
    CustomDialogOptions options;
    return options;
}

void clear(QVBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // A card may be clearing itself from one of its buttons.
            widget->hide();
            // Takes the card out of the column at once, while deleteLater lets a running click
            // handler finish first.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // The item does not own its widget, so it is deleted separately.
        delete item;
    }
}

QString costValue(double value)
{
    // The point goes only with the zeros after it: "10.00000" gives "10", "2.50000" gives "2.5".
    static const QRegularExpression trailing(QStringLiteral("\\.?0+$"));
    QString text = QString::number(value, 'f', 5);
    const QRegularExpressionMatch match = trailing.match(text);
    if (match.hasMatch())
        text.chop(match.capturedLength());
    return text;
}

QString plainNumber(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no end mark, so the length comes from result.ptr. The shortest form of a
    // double fits well within 64 characters.
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    // 2 becomes "2.0"; a text with an exponent, "inf" or "nan" would be spoilt by a added ".0".
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))
        && !text.contains(QLatin1String("inf")) && !text.contains(QLatin1String("nan")))
        text += QStringLiteral(".0");
    return text;
}

QString unitLabel(const QString &unit)
{
    if (unit == QLatin1String("B"))
        return tx("Box", "Colis");
    if (unit == QLatin1String("U"))
        return tx("Piece", "Pièce");
    if (unit == QLatin1String("W"))
        return tx("Weight", "Poids");
    if (unit == QLatin1String("V"))
        return tx("Volume", "Volume");
    // Reached by any other code, an empty or lower-case one included.
    return tx("Percentage ex tax", "Pourcentage sur HT");
}

} // namespace zavo::DocumentHeaderExtrasKit
