#include "pages/inventory/inventory_buttons.h"

#include "theme/components/zavo_elevated_button.h"

namespace zavo {

ZavoElevatedButton *inventoryButton(QWidget *parent, const QString &text, const char *name,
                                    std::optional<QRgb> colour)
{
    auto *button = new ZavoElevatedButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    if (colour) {
        button->setBackgroundColor(QColor::fromRgba(*colour));
        button->setForegroundColor(QColor(Qt::white));
    }
    return button;
}

} // namespace zavo
