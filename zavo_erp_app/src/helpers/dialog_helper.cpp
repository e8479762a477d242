/*
 * Builds the application's modal dialogs and forwards calls to the loading overlay and the
 * notifications. Message, confirmation and custom dialogs put a DialogBox in a ModalLayer over the
 * context's window and hand back the layer's future, which carries an optional closing value. The
 * message kinds share showMessageFrame through singleButtonDialog and confirmFrame, whose buttons
 * close the layer around them by DialogHelper::close. Before a layer opens, anchorFocusAt settles
 * where the focus will return. Failures and questions are also reported to TypeAhead, so that keys
 * typed beforehand do not answer them unread.
 */
#include "helpers/dialog_helper.h"

#include "components/loading_overlay.h"
#include "extensions/visible_text.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/dialog_helper_metrics.h"
#include "helpers/type_ahead.h"
#include "helpers/typed_data_guard.h"
#include "l10n/follow_language.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/widgets/word_breaking_label.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zavo {

using namespace dialog_metrics;

namespace {

// The dialog box: rounded background, optional header, content, actions.
class DialogBox : public QWidget
{
public:
    // Without a fill of its own it takes the theme's dialog background.
    DialogBox(DialogFill background, double radius)
        : m_background(std::move(background))
        , m_radius(radius)
    {
        setObjectName("zavoDialogBox");
        // The corners outside the rounded path must stay unpainted, so the widget does not fill
        // its own rectangle.
        setAutoFillBackground(false);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
    }
    QVBoxLayout *column() const { return static_cast<QVBoxLayout *>(layout()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        // The fill is a function asked on each paint, not a stored colour, so a theme change shows
        // at the next repaint.
        painter.fillPath(path,
                         m_background ? m_background() : ZavoTheme::current().dialogBackground);
    }

private:
    DialogFill m_background;
    double m_radius;
};

QWidget *padded(QWidget *child, const QMargins &margins)
{
    auto *wrap = new QWidget;
    auto *l = new QVBoxLayout(wrap);
    l->setContentsMargins(margins);
    l->setSpacing(0);
    l->addWidget(child);
    return wrap;
}

// `child` within 16 units on every side, which follow the window's size.
QWidget *scaledPadding(QWidget *child)
{
    QWidget *wrap = padded(child, QMargins());
    Scale::keep(wrap, [wrap] {
        const int pad = isf(wrap, 16);
        wrap->layout()->setContentsMargins(pad, pad, pad, pad);
    });
    return wrap;
}

// A text button's ink: the brand's colour, in the shade that reads on the
// dialog's fill of the current theme.
QColor textButtonInk()
{
    const ThemeSpec &theme = ZavoTheme::current();
    return readableOn(theme.primary, theme.dialogBackground);
}

QPushButton *textButton(const QString &label, QWidget *context)
{
    auto *b = new QPushButton(label);
    b->setObjectName("zavoDialogTextButton");
    b->setAutoDefault(true); // Enter on the focused button presses it
    b->setCursor(Qt::PointingHandCursor);
    // The scaled height never goes under 28 pixels, so the button stays usable in a small window:
    // a scaled value of 22 gives 28, one of 40 stays 40.
    b->setMinimumHeight(qMax(28, ish(context, 40)));
    // The style sheet holds a literal colour, so it has to be rebuilt when the theme changes.
    followTheme(b, [b] {
        b->setStyleSheet(
            QStringLiteral(
                "QPushButton { background: transparent; border: none; color: %1; padding: 4px "
                "14px; border-radius: 4px; } QPushButton:focus { background: rgba(0,0,0,20); }")
                .arg(textButtonInk().name()));
    });
    return b;
}

QPushButton *filledButton(const QString &label, QWidget *context, bool focusBorder)
{
    auto *b = new QPushButton(label);
    b->setObjectName("zavoDialogFilledButton");
    b->setAutoDefault(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(qMax(28, ish(context, 40)));
    // The focus border takes room the label keeps: the button is as wide
    // with or without it, and the border is drawn around the label, not over it.
    QString css = QStringLiteral("QPushButton { background: %1; color: white; border: %2; "
                                 "padding: 4px 18px; border-radius: 4px; }")
                      .arg(ZavoTheme::current().primary.name(),
                           focusBorder ? QStringLiteral("3px solid transparent")
                                       : QStringLiteral("none"));
    if (focusBorder)
        css += QStringLiteral(" QPushButton:focus { border-color: %1; }")
                   .arg(QColor::fromRgba(DialogHelper::kConfirmFocusBorder).name());
    b->setStyleSheet(css);
    return b;
}

// What a message dialog is made of, before it is shown. The widgets have no parent yet:
// showMessageFrame either places them in the box or deletes them, so a frame must be handed to it
// exactly once.
struct MessageFrame
{
    QString title;
    QColor colour;
    StatusIcon icon;
    QWidget *body;
    QList<QPushButton *> actions;
    QWidget *initialFocus = nullptr;
};

// Takes the widgets over and deletes them; null entries, such as a missing header, do no harm. The
// finished future holds an empty optional, so callers continue as if the dialog had been
// dismissed.
QFuture<std::optional<QVariant>> dismissedAtOnce(QList<QWidget *> widgets)
{
    // No window to show in (a page already gone): nothing is shown.
    qDeleteAll(widgets);
    return QtFuture::makeReadyFuture(std::optional<QVariant>());
}

// A dialog gives the focus back, when it closes, to where it was when it
// opened. Opened from a click that left the focus nowhere (on a button that
// takes none), that is the widget nearest the dialog's context that takes
// the focus, so that the page's keys work again once it is closed.
void anchorFocusAt(QWidget *context)
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused->window() == context->window() && focused->isVisible())
        return; // where it is, on the page or in a dialog below
    // Climbs from the context towards the window and stops before it. When no widget on the way
    // accepts the focus, it is left as it was.
    for (QWidget *up = context; up && !up->isWindow(); up = up->parentWidget())
        if (up->isVisible() && up->isEnabled() && up->focusPolicy() != Qt::NoFocus) {
            up->setFocus(Qt::OtherFocusReason);
            return;
        }
}

// Stacks header, body and button row in a box and opens it over the context's window. Buttons
// follow the order of `frame.actions`, pushed to the end of the row by the stretch before them.
// Both a click outside and Escape dismiss the dialog.
QFuture<std::optional<QVariant>> showMessageFrame(QWidget *context, const MessageFrame &frame)
{
    if (!context) {
        // `initialFocus` is not added to the list: it may point at one of the buttons, which would
        // then be deleted twice.
        QList<QWidget *> owned{frame.body};
        for (QPushButton *b : frame.actions)
            owned.append(b);
        return dismissedAtOnce(owned);
    }
    const int pad = isf(context, 16);
    auto *box = new DialogBox(DialogFill(), sf(context, 5));
    box->column()->addWidget(
        padded(DialogHelper::dialogHeader(context, frame.title, frame.colour, frame.icon),
               QMargins(pad, pad, pad, 0)));
    box->column()->addWidget(padded(frame.body, QMargins(pad, pad, pad, pad)));
    auto *actions = new QWidget;
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(pad, 0, pad, pad);
    row->setSpacing(isw(context, 8));
    row->addStretch(1);
    for (QPushButton *b : frame.actions)
        row->addWidget(b);
    box->column()->addWidget(actions);
    // The minimum is the scaled 420 held between 320 and 560: 250 gives 320, 700 gives 560. The
    // maximum is at least 560, so it never falls below the minimum.
    box->setMinimumWidth(qMin(qMax(320, isw(context, 420)), 560));
    box->setMaximumWidth(qMax(560, isw(context, 900)));

    ModalLayer::Options options;
    options.closeOnClickOutside = true;
    options.closeOnEscape = true;
    options.openedFrom = ModalLayer::enclosing(context);
    // Has to come before open(), which is given the dialog's own initial focus; the widget to
    // return to must be settled by then.
    anchorFocusAt(context);
    auto *layer = new ModalLayer(context->window(), box, options);
    layer->open(frame.initialFocus);
    return layer->future();
}

QLabel *messageLabel(const QString &message)
{
    auto *label = new WordBreakingLabel(message);
    label->setObjectName("zavoDialogMessage");
    // QLabel would otherwise guess the format and render text that looks like HTML as rich text;
    // messages appear exactly as written.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A button label: the caller's text as given, or a fixed text in both wordings
// that follows the interface language while the dialog is open.
struct ButtonText
{
    std::optional<QString> given;
    const char *english;
    const char *french;
};

void setButtonText(QPushButton *button, const ButtonText &label)
{
    // A given text wins over the two wordings and is set once, so it does not change with the
    // language. QPushButton reads '&' in its text as a shortcut marker, which is why a given text
    // is converted first.
    if (label.given)
        button->setText(asTypedOnMnemonicWidget(*label.given));
    else
        followLanguage(button,
                       [button, label] { button->setText(tx(label.english, label.french)); });
}

// Shared by errors, successes, warnings and information. The button is also the initial focus, so
// Enter can close the dialog. The closing value is dropped: the future finishes alike for the
// button, Escape or a click outside.
QFuture<void> singleButtonDialog(QWidget *context,
                                 QWidget *body,
                                 const QString &title,
                                 QRgb colour,
                                 StatusIcon icon,
                                 const ButtonText &buttonText)
{
    QPushButton *button = filledButton(QString(), context, false);
    setButtonText(button, buttonText);
    MessageFrame frame{title, QColor::fromRgba(colour), icon, body, {button}, button};
    QObject::connect(button, &QPushButton::clicked, button, [button] {
        DialogHelper::close(button, QVariant(true));
    });
    auto future = showMessageFrame(context, frame);
    return future.then([](std::optional<QVariant>) {});
}

// Completes with true for the confirm button, false for Cancel, and nothing when the dialog is
// dismissed or there was no context to show it in. A caller must therefore compare with true
// before acting, since an optional that holds false still counts as set.
QFuture<std::optional<bool>> confirmFrame(QWidget *context,
                                          QWidget *body,
                                          const QString &title,
                                          const ButtonText &cancelText,
                                          const ButtonText &confirmText,
                                          bool autofocusConfirm,
                                          bool focusBorder,
                                          QWidget *bodyFocus = nullptr,
                                          bool raisedByData = false)
{
    QPushButton *cancel = textButton(QString(), context);
    QPushButton *ok = filledButton(QString(), context, focusBorder);
    setButtonText(cancel, cancelText);
    setButtonText(ok, confirmText);
    // `autofocusConfirm` takes precedence over `bodyFocus`; with neither, the initial focus is
    // null and the choice is left to the layer.
    MessageFrame frame{title,
                       ZavoTheme::current().primary,
                       StatusIcon::question,
                       body,
                       {cancel, ok},
                       autofocusConfirm ? ok : bodyFocus};
    QObject::connect(cancel, &QPushButton::clicked, cancel, [cancel] {
        DialogHelper::close(cancel, QVariant(false));
    });
    QObject::connect(ok, &QPushButton::clicked, ok, [ok] {
        DialogHelper::close(ok, QVariant(true));
    });
    // No key typed before a question the data raised may answer it unread.
    TypeAhead::questionAsked(raisedByData);
    auto future = showMessageFrame(context, frame);
    // An empty optional is passed on as such instead of being read as false, which keeps a
    // dismissal distinct from Cancel.
    return future.then([](std::optional<QVariant> v) -> std::optional<bool> {
        return v ? std::optional<bool>(v->toBool()) : std::nullopt;
    });
}

// Badge of the dialog header: the icon on a rounded square of the same colour at alpha 80.
class IconBadge : public QWidget
{
public:
    IconBadge(StatusIcon icon, QColor colour, int iconSize, int padding)
        : m_icon(icon)
        , m_colour(colour)
        , m_padding(padding)
    {
        // A square of the icon plus padding on both sides: an icon of 24 with padding 4 gives 32.
        // The paint event insets by the same padding, so the icon gets its 24 back.
        setFixedSize(iconSize + 2 * padding, iconSize + 2 * padding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_colour;
        fill.setAlpha(80);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(path, fill);
        paintStatusIcon(painter,
                        QRectF(rect()).adjusted(m_padding, m_padding, -m_padding, -m_padding),
                        m_icon,
                        m_colour);
    }

private:
    StatusIcon m_icon;
    QColor m_colour;
    int m_padding;
};

} // namespace

// Gives a function rather than a colour: the theme is looked up at each call, so a box painted
// with it follows a switch of theme. `light` serves only outside the dark theme.
DialogFill lightThemeFill(QColor light)
{
    return [light] { return ZavoTheme::isDark() ? ZavoTheme::current().dialogBackground : light; };
}

// Shows the caller's widgets in a box with an optional header. It takes ownership of both,
// deleting them at once when the context or the content is missing. Unlike the message dialogs, it
// returns the closing value unconverted.
QFuture<std::optional<QVariant>> DialogHelper::customDialog(QWidget *context,
                                                            QWidget *header,
                                                            QWidget *content,
                                                            const CustomDialogOptions &options)
{
    if (!context || !content)
        return dismissedAtOnce({header, content});
    // A barrier-dismissible dialog already closes on Escape.
    const bool escapeOnly = options.barrierDismissible ? false : options.escapeDismissible;
    auto *box = new DialogBox(options.background, sf(context, options.cornerRadius));
    if (header)
        box->column()->addWidget(header);
    box->column()->addWidget(options.contentPadding ? padded(content, *options.contentPadding)
                                                    : scaledPadding(content));

    ModalLayer::Options layerOptions;
    layerOptions.closeOnClickOutside = options.barrierDismissible;
    // With outside clicks allowed, Escape closes too, whatever `escapeDismissible` says; without
    // them, Escape follows `escapeDismissible`.
    layerOptions.closeOnEscape = options.barrierDismissible || escapeOnly;
    layerOptions.defaultButton = options.defaultButton;
    layerOptions.confirmDismiss = options.confirmDismiss;
    layerOptions.openedFrom = ModalLayer::enclosing(context);
    // The caller's own check wins. Otherwise the content is watched for typed data, unless the
    // options say it keeps none, and the guard is asked before a dismissal. The capture starts the
    // watch here, before the dialog opens. A guard already destroyed leaves the QPointer null and
    // lets the dismissal through.
    if (!layerOptions.confirmDismiss && !options.keepsNoTypedData)
        layerOptions.confirmDismiss = [guard = QPointer(TypedDataGuard::watch(content))] {
            return guard ? guard->confirmDrop() : QtFuture::makeReadyFuture(true);
        };
    anchorFocusAt(context);
    auto *layer = new ModalLayer(context->window(), box, layerOptions);
    layer->open(options.initialFocus);
    return layer->future();
}

// Finds the layer from a widget inside it, so content and buttons need no reference to their
// dialog. Outside any layer nothing happens.
void DialogHelper::close(QWidget *inside, std::optional<QVariant> value)
{
    if (ModalLayer *layer = ModalLayer::enclosing(inside))
        layer->closeWith(std::move(value));
}

void DialogHelper::closeWithOpened(QWidget *inside)
{
    if (ModalLayer *layer = ModalLayer::enclosing(inside))
        layer->closeWithOpened();
}

void DialogHelper::dismiss(QWidget *inside)
{
    if (ModalLayer *layer = ModalLayer::enclosing(inside))
        layer->dismiss();
}

// The button texts fall back to the translated "Cancel" and "Yes" when the options give none. The
// focus border is on even without autofocus, so it appears once the user moves to the button by
// key.
QFuture<std::optional<bool>> DialogHelper::confirm(QWidget *context,
                                                   const QString &message,
                                                   const QString &title,
                                                   const ConfirmOptions &options)
{
    return confirmFrame(context,
                        messageLabel(message),
                        title,
                        ButtonText{options.cancelText, "Cancel", "Annuler"},
                        ButtonText{options.confirmText, "Yes", "Oui"},
                        options.autofocusConfirm,
                        true,
                        nullptr,
                        options.raisedByData);
}

// Takes ownership of `content`. The confirm button has a focus border only when it also gets the
// first focus; otherwise `contentFocus` gets it, so an input in the content can be typed in at
// once. TypeAhead is told that the question was not raised by data.
QFuture<std::optional<bool>> DialogHelper::confirmWidget(QWidget *context,
                                                         QWidget *content,
                                                         const QString &title,
                                                         std::optional<QString> confirmText,
                                                         bool autofocusConfirm,
                                                         QWidget *contentFocus)
{
    return confirmFrame(context,
                        content,
                        title,
                        ButtonText{std::nullopt, "Cancel", "Annuler"},
                        ButtonText{confirmText, "Yes", "Oui"},
                        autofocusConfirm,
                        autofocusConfirm,
                        contentFocus);
}

QFuture<void> DialogHelper::error(QWidget *context, const QString &message, const QString &title)
{
    return errorWidget(context, messageLabel(message), title);
}

QFuture<void> DialogHelper::errorWidget(QWidget *context, QWidget *content, const QString &title)
{
    // The future is kept rather than waited for: the call comes back while the dialog is still
    // open, and TypeAhead is told right after the opening.
    QFuture<void> closed = singleButtonDialog(context,
                                              content,
                                              title,
                                              kErrorColour,
                                              StatusIcon::error,
                                              ButtonText{std::nullopt, "Close", "Fermer"});
    // An Enter typed ahead for the screen that failed must not close it unread.
    TypeAhead::failureShown();
    return closed;
}

QFuture<void> DialogHelper::success(QWidget *context, const QString &message, const QString &title)
{
    // Nothing failed here, so TypeAhead is not told, unlike in error and warning. "OK" is passed
    // as a given text, the same in both languages.
    return singleButtonDialog(context,
                              messageLabel(message),
                              title,
                              kSuccessColour,
                              StatusIcon::success,
                              ButtonText{QStringLiteral("OK"), "OK", "OK"});
}

QFuture<void> DialogHelper::warning(QWidget *context, const QString &message, const QString &title)
{
    QFuture<void> closed = singleButtonDialog(context,
                                              messageLabel(message),
                                              title,
                                              kWarningColour,
                                              StatusIcon::warning,
                                              ButtonText{QStringLiteral("OK"), "OK", "OK"});
    // A warning tells what went wrong, as an error does: an Enter typed ahead
    // for the screen it stopped must not close it unread.
    TypeAhead::failureShown();
    return closed;
}

QFuture<void> DialogHelper::information(QWidget *context,
                                        const QString &message,
                                        const QString &title)
{
    // Callers that do not say what the message informs of get a plain notice, which does not reach
    // TypeAhead.
    return information(context, message, title, Informs::notice);
}

QFuture<void> DialogHelper::information(QWidget *context,
                                        const QString &message,
                                        const QString &title,
                                        Informs informs)
{
    QFuture<void> closed = singleButtonDialog(context,
                                              messageLabel(message),
                                              title,
                                              kInformationColour,
                                              StatusIcon::information,
                                              ButtonText{QStringLiteral("OK"), "OK", "OK"});
    // An Enter typed ahead for what did not happen must not close it unread.
    if (informs == Informs::notDone)
        TypeAhead::failureShown();
    return closed;
}

QWidget *DialogHelper::dialogHeader(QWidget *context,
                                    const QString &title,
                                    const QColor &colour,
                                    StatusIcon icon)
{
    auto *row = new QWidget;
    row->setObjectName("zavoDialogHeader");
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(isw(context, 8));
    // Scaled values of 24 and 4 make a badge of 32; in a small window the icon keeps at least 16
    // and the padding at least 2.
    l->addWidget(new IconBadge(icon, colour, qMax(16, isf(context, 24)), qMax(2, isf(context, 4))));
    auto *label = new WordBreakingLabel(title);
    label->setObjectName("zavoDialogTitle");
    QFont f = label->font();
    f.setPixelSize(qMax(14, isf(context, 20)));
    f.setWeight(QFont::DemiBold);
    label->setFont(f);
    l->addWidget(label, 1);
    return row;
}

LoadingTicket DialogHelper::showLoadingDialog(QWidget *context,
                                              std::optional<QString> message,
                                              std::optional<double> progress)
{
    // The ticket lets hideLoadingDialog(ticket) end this very loading, where the version without
    // an argument hides the latest one, whichever caller showed it.
    return LoadingOverlay::show(context, std::move(message), progress);
}

void DialogHelper::updateLoadingDialog(std::optional<QString> message,
                                       std::optional<double> progress)
{
    LoadingOverlay::update(std::move(message), progress);
}

void DialogHelper::updateLoadingProgress(std::optional<double> progress)
{
    LoadingOverlay::updateProgress(progress);
}

void DialogHelper::updateLoadingMessage(std::optional<QString> message)
{
    LoadingOverlay::updateMessage(std::move(message));
}

void DialogHelper::hideLoadingDialog()
{
    LoadingOverlay::hideLatest();
}

void DialogHelper::hideLoadingDialog(LoadingTicket ticket)
{
    LoadingOverlay::hide(ticket);
}

void DialogHelper::showNotification(QWidget *context,
                                    const QString &title,
                                    ToastKind kind,
                                    std::optional<QString> subtitle)
{
    // Without a host for the context no notification appears, yet an error still reaches TypeAhead
    // below.
    if (ToastHost *host = ToastHost::of(context))
        host->push(title, kind, std::move(subtitle));
    if (kind == ToastKind::error)
        TypeAhead::failureShown();
}

} // namespace zavo
