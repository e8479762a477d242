/*
 * Supplies the common parts of the header dialogs: a scrolling column of cards, the cards
 * themselves, their buttons and the dialog options. A caller gets the column from cardColumn, adds
 * cards to the layout it hands out, then calls fitCardColumn to size the scroll area. To refill
 * the column it calls clear first and fits again afterwards.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_header_extras_kit.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo::SaleHeaderExtrasKit {

// Returns the scroll area to place in the dialog and, through cards, the inner layout to fill. The
// context serves for scaling alone and does not become the parent.
QScrollArea *cardColumn(QWidget *context, QVBoxLayout **cards)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(column);
    scroll->setMaximumHeight(int(Scale::of(context).sh(360)));
    *cards = layout;
    return scroll;
}

QFrame *card(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("saleHeaderExtraCard"));
    frame->setFrameShape(QFrame::StyledPanel);
    const ThemeSpec &theme = ZavoTheme::current();
    // The selector names the card, so the labels and buttons inside it do not inherit the border.
    frame->setStyleSheet(QStringLiteral("#saleHeaderExtraCard { border: 1px solid %1; border-radius: 6px; }")
                             .arg(theme.outline.name()));
    return frame;
}

QLabel *emptyText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("saleHeaderExtrasEmpty"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

ZavoElevatedButton *saveButton(QWidget *parent)
{
    auto *button = new ZavoElevatedButton(QStringLiteral("Enregistrer"), parent);
    button->setObjectName(QStringLiteral("saleHeaderExtrasSave"));
    const ThemeSpec &theme = ZavoTheme::current();
    button->setBackgroundColor(theme.primary);
    button->setForegroundColor(theme.onPrimary);
    return button;
}

QToolButton *iconButton(KitIcon icon, const QString &tooltip, const QColor &colour, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(kitIcon(icon, colour, 20));
    button->setToolTip(tooltip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void fitCardColumn(QVBoxLayout *cards)
{
    QWidget *column = cards->parentWidget();
    // QScrollArea puts its widget inside a viewport, so the scroll area is the grandparent of the
    // column, not its parent.
    auto *scroll = column ? qobject_cast<QScrollArea *>(column->parentWidget() ? column->parentWidget()->parentWidget() : nullptr) : nullptr;
    if (!scroll)
        return;
    // Cards just added count in the size hint once the layout has been activated.
    cards->activate();
    const int wanted = column->sizeHint().height() + 2 * scroll->frameWidth();
    // With a maximum of 360, cards needing 200 get a minimum height of 200, while cards needing
    // 500 stop at 360 and scroll.
    scroll->setMinimumHeight(std::min(wanted, scroll->maximumHeight()));
}

CustomDialogOptions dialogOptions()
{
    CustomDialogOptions options;
    options.backgroundColor = ZavoTheme::current().dialogBackground;
    return options;
}

void clear(QVBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // A card may be clearing itself from one of its buttons.
            widget->hide();
            // Detaching takes the card out of the column at once, while deleteLater keeps it alive
            // until the running click handler has returned.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace zavo::SaleHeaderExtrasKit
