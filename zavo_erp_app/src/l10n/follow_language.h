#pragma once

#include <functional>

class QLabel;
class QString;
class QWidget;

namespace zavo {

// Sets a widget's texts now and again on each language change, for widgets that
// do not retranslate themselves (dialog buttons, labels made at the place of use):
//   followLanguage(button, [button] { button->setText(tx("Close", "Fermer")); });
void followLanguage(QWidget *widget, std::function<void()> apply);

// A label whose text follows the language.
QLabel *languageLabel(const QString &english, const QString &french, QWidget *parent);

} // namespace zavo
