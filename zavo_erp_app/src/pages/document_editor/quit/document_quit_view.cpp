#include "pages/document_editor/quit/document_quit_view.h"

#include "helpers/dialog_helper.h"
#include "pages/document_editor/quit/document_quit_content.h"
#include "theme/zavo_theme.h"

#include <QFuture>

namespace zavo {

namespace {

constexpr QRgb kQuitDialogLightBackground = 0xFFF9FAFB;

} // namespace

QFuture<bool> DocumentQuitView::show(QWidget *context, DocumentQuitOptions options)
{
    if (!context)
        return QtFuture::makeReadyFuture(false);
    const bool dismissible = options.dismissible;
    auto *content = new DocumentQuitContent(std::move(options), context);
    CustomDialogOptions dialog;
    // Near white; the dark theme keeps its own dialog surface so texts stay readable.
    dialog.background = lightThemeFill(QColor::fromRgb(kQuitDialogLightBackground));
    dialog.barrierDismissible = dismissible;
    dialog.contentPadding = QMargins();
    dialog.initialFocus = content;
    // A dismissed dialog answers like "Annuler".
    return DialogHelper::custom<bool>(context, nullptr, content, dialog)
        .then([](std::optional<bool> answer) { return answer.value_or(false); });
}

} // namespace zavo
