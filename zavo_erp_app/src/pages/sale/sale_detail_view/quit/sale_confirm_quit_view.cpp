#include "pages/sale/sale_detail_view/quit/sale_confirm_quit_view.h"

#include "helpers/dialog_helper.h"
#include "pages/sale/sale_detail_view/quit/sale_confirm_quit_content.h"
#include "theme/zavo_theme.h"

#include <QFuture>

namespace zavo {

namespace {

constexpr QRgb kLightBackground = 0xFFF9FAFB;

} // namespace

QFuture<bool> SaleConfirmQuitView::show(QWidget *context, SaleConfirmQuitOptions options)
{
    if (!context)
        return QtFuture::makeReadyFuture(false);
    auto *content = new SaleConfirmQuitContent(std::move(options), context);
    CustomDialogOptions dialog;
    // Near white; the dark theme keeps its own dialog surface so texts stay readable.
    dialog.backgroundColor = ZavoTheme::isDark() ? ZavoTheme::current().dialogBackground
                                                 : QColor::fromRgb(kLightBackground);
    dialog.barrierDismissible = true;
    dialog.contentPadding = QMargins();
    dialog.initialFocus = content;
    // A dismissed dialog (Escape, a click outside) answers like "Annuler".
    return DialogHelper::custom<bool>(context, nullptr, content, dialog)
        .then([](std::optional<bool> answer) { return answer.value_or(false); });
}

} // namespace zavo
