#pragma once

// The one road to modal dialogs, message dialogs, the loading overlay and
// toasts. Everything is opened, never executed: each dialog returns a future
// that completes when the user closes it (none when dismissed by Escape or a
// click outside), and the caller goes on at once.
#include "components/toast.h"
#include "helpers/dialog_helper_icons.h"
#include "styles/zavo_palette.h"

#include <QColor>
#include <QFuture>
#include <QMargins>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

namespace zavo {

// A dialog's fill, asked at each paint, so that a theme switch while the
// dialog is open repaints it in the new theme's colours.
using DialogFill = std::function<QColor()>;

// `light` in the light theme; in the dark theme its own dialog background, on
// which the dark theme's texts read.
DialogFill lightThemeFill(QColor light);

struct CustomDialogOptions
{
    DialogFill background;                  // the theme's dialog background when unset
    bool barrierDismissible = true;         // click outside and Escape close it
    std::optional<QMargins> contentPadding; // 16 (sf) on every side when unset
    double cornerRadius = 5;                // design units, scaled by the font factor
    bool escapeDismissible = false;         // Escape alone, for non-barrier-dismissible dialogs
    QWidget *initialFocus = nullptr;        // a widget of the content to focus on opening
    // A form's default button: an Enter its fields leave unhandled presses
    // it while it is enabled (once the form is complete).
    QAbstractButton *defaultButton = nullptr;
    // Asked before Escape, a click outside or the close button dismisses the
    // dialog: true lets it go. The form's guard against dropping what is typed;
    // without one, a dialog that holds typed data asks before dropping it
    // (helpers/typed_data_guard.h) unless `keepsNoTypedData`.
    std::function<QFuture<bool>()> confirmDismiss;
    // What is typed in the dialog is not kept anyway (a filter, a search).
    bool keepsNoTypedData = false;
};

struct ConfirmOptions
{
    // With it the confirm button opens focused and ringed, so that Enter
    // answers the question: only for a question whose "yes" loses nothing (a
    // save). By default no button has the focus until Tab, so that no Enter
    // typed by rhythm deletes, finishes or recomputes anything.
    bool autofocusConfirm = false;
    std::optional<QString> cancelText{};
    std::optional<QString> confirmText{};
    // A question the record raises by itself (what was typed meets a case
    // to ask about), never one the clerk's key asks for: none of the keys
    // typed ahead before it showed answers it. One asked on a server's answer
    // is taken for such a question without it.
    bool raisedByData = false;
};

// What an information dialog reports: a plain notice, or that what the
// clerk asked for did not happen (nothing found, a run that cannot start).
// The latter takes none of the keys typed before it showed, as a warning.
enum class Informs { notice, notDone };

// Identifies one showLoadingDialog call; releasing it twice has no effect.
using LoadingTicket = quint64;

class DialogHelper
{
public:
    DialogHelper() = delete;

    // A dialog with an optional header (owned afterwards) and a content; the
    // content closes it with a value through close()/closeWith().
    static QFuture<std::optional<QVariant>> customDialog(QWidget *context,
                                                         QWidget *header,
                                                         QWidget *content,
                                                         const CustomDialogOptions &options = {});
    template<class T>
    static QFuture<std::optional<T>> custom(QWidget *context,
                                            QWidget *header,
                                            QWidget *content,
                                            const CustomDialogOptions &options = {})
    {
        return customDialog(context, header, content, options)
            .then([](std::optional<QVariant> value) -> std::optional<T> {
                if (!value || !value->template canConvert<T>())
                    return std::nullopt;
                return value->template value<T>();
            });
    }

    // Closes the dialog that holds `inside` (a widget of its content).
    static void close(QWidget *inside, std::optional<QVariant> value = std::nullopt);
    // Closes it with every dialog opened from it (a picker, a question), top
    // first: a dialog whose page has gone takes what it opened along.
    static void closeWithOpened(QWidget *inside);
    // Closes it as Escape does, once its guard lets it go: what a content's
    // own Escape calls, so that nothing typed is dropped without the question.
    static void dismiss(QWidget *inside);
    template<class T>
    static void closeWith(QWidget *inside, const T &value)
    {
        close(inside, QVariant::fromValue(value));
    }

    // true from the confirm button, false from cancel, none when dismissed.
    static QFuture<std::optional<bool>> confirm(QWidget *context,
                                                const QString &message,
                                                const QString &title,
                                                const ConfirmOptions &options = {});
    // As confirm with `content` as body; its confirm button takes the focus
    // (ringed) only with `autofocusConfirm`, for a body the user only reads.
    // Otherwise `contentFocus`, a widget of the content whose use answers
    // nothing (a look at what the answer would change), may take it.
    static QFuture<std::optional<bool>> confirmWidget(QWidget *context,
                                                      QWidget *content,
                                                      const QString &title,
                                                      std::optional<QString> confirmText
                                                      = std::nullopt,
                                                      bool autofocusConfirm = false,
                                                      QWidget *contentFocus = nullptr);

    static QFuture<void> error(QWidget *context, const QString &message, const QString &title);
    static QFuture<void> errorWidget(QWidget *context, QWidget *content, const QString &title);
    static QFuture<void> success(QWidget *context, const QString &message, const QString &title);
    static QFuture<void> warning(QWidget *context, const QString &message, const QString &title);
    static QFuture<void> information(QWidget *context, const QString &message, const QString &title);
    static QFuture<void> information(QWidget *context,
                                     const QString &message,
                                     const QString &title,
                                     Informs informs);

    // The title row of the message dialogs: a tinted icon badge and the title.
    static QWidget *dialogHeader(QWidget *context,
                                 const QString &title,
                                 const QColor &colour,
                                 StatusIcon icon);

    // The application's one loading overlay. Each show is released by one
    // hide; the overlay closes when the last show is released. hide() without
    // a ticket releases the most recent show.
    static LoadingTicket showLoadingDialog(QWidget *context,
                                           std::optional<QString> message = std::nullopt,
                                           std::optional<double> progress = std::nullopt);
    static void updateLoadingDialog(std::optional<QString> message, std::optional<double> progress);
    static void updateLoadingProgress(std::optional<double> progress);
    static void updateLoadingMessage(std::optional<QString> message);
    static void hideLoadingDialog();
    static void hideLoadingDialog(LoadingTicket ticket);

    // A toast at the top right of the context's window, above dialogs.
    static void showNotification(QWidget *context,
                                 const QString &title,
                                 ToastKind kind,
                                 std::optional<QString> subtitle = std::nullopt);

    static constexpr QRgb kErrorColour = Palette::kError;
    static constexpr QRgb kSuccessColour = Palette::kSuccess;
    static constexpr QRgb kWarningColour = Palette::kWarning;
    static constexpr QRgb kInformationColour = Palette::kBrandButton;
    static constexpr QRgb kConfirmFocusBorder = Palette::kConfirmFocus;
};

} // namespace zavo
