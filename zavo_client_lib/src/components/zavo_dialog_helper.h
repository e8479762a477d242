#pragma once

// Modal dialogs shown with open(): the caller gets a future and goes on at
// once; nothing here runs a nested event loop.
#include <QFuture>
#include <QList>
#include <QMargins>
#include <QVariant>

#include <optional>

class QDialog;
class QWidget;

namespace zavo {

struct DialogOptions
{
    QList<QWidget *> actions;               // buttons row, left to right
    std::optional<QMargins> contentPadding; // standard padding when unset
    bool showClose = true;                  // only with a title view
    std::optional<int> titleHeight;         // 70 when unset
    std::optional<int> width;               // natural width when unset
};

class ZavoDialogHelper
{
public:
    ZavoDialogHelper() = delete;

    // Shows a modal dialog over the context's window; completes with the value
    // it was closed with, or nothing (close button, Escape).
    static QFuture<std::optional<QVariant>> showDialog(QWidget *context,
                                                       QWidget *title,
                                                       QWidget *content,
                                                       bool dismissible,
                                                       const DialogOptions &options = {});

    template<class T>
    static QFuture<std::optional<T>> customDialog(QWidget *context,
                                                  QWidget *title,
                                                  QWidget *content,
                                                  bool dismissible,
                                                  const DialogOptions &options = {})
    {
        return showDialog(context, title, content, dismissible, options)
            .then([](std::optional<QVariant> value) -> std::optional<T> {
                if (!value || !value->template canConvert<T>())
                    return std::nullopt;
                return value->template value<T>();
            });
    }

    // The deletion confirmation: true for "yes", false otherwise.
    static QFuture<bool> confirm(QWidget *context, QWidget *content);

    // Closes the dialog that holds `inside`, with a value or none.
    static void close(QWidget *inside, std::optional<QVariant> value = std::nullopt);
};

} // namespace zavo
