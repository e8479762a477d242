#pragma once

// The application's one loading overlay: a non-dismissible dialog holding a
// ZavoLoader. Nested or overlapping operations share it: every show is a
// ticket, the overlay closes when the last ticket is released, and it closes
// its own dialog, never whatever dialog happens to be on top. A ticket taken
// for a widget is released by itself once that widget is destroyed.
#include <QFuture>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

namespace zavo {

class ModalLayer;
class ZavoLoader;

class LoadingOverlay
{
public:
    LoadingOverlay() = delete;

    static quint64 show(QWidget *context,
                        std::optional<QString> message,
                        std::optional<double> progress);
    // Releases one ticket; unknown or already released tickets change nothing.
    static void hide(quint64 ticket);
    // Releases the most recent ticket still held.
    static void hideLatest();

    static void update(std::optional<QString> message, std::optional<double> progress);
    static void updateProgress(std::optional<double> progress);
    static void updateMessage(std::optional<QString> message);

    static bool isShown();
    // True once the overlay has closed (at once when none shows).
    static QFuture<bool> whenHidden();
    static int depth();          // tickets still held
    static ZavoLoader *loader(); // the shown loader, or null
    static ModalLayer *layer();  // its dialog, or null
};

} // namespace zavo
