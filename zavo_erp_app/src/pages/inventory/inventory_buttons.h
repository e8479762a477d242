#pragma once

// The coloured action buttons of the stock-take pages: white text on the
// action's colour, or the theme's button without one.
#include <QRgb>
#include <QString>

#include <optional>

class QWidget;

namespace zavo {

class ZavoElevatedButton;

ZavoElevatedButton *inventoryButton(QWidget *parent, const QString &text, const char *name,
                                    std::optional<QRgb> colour);

} // namespace zavo
