#pragma once

// The small pieces the widget builder's columns are made of: section titles,
// the flat round buttons, a switch with its explaining line and the box an
// empty list shows in place of its rows.
#include <QString>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace zavo::widget_builder_kit {

QLabel *sectionTitle(const QString &text, QWidget *parent);
QToolButton *smallButton(const QString &text, const QString &tip, QWidget *parent);
QWidget *withSubtitle(QWidget *control, const QString &subtitle);
// A tap on it does what the card's "+" does.
QPushButton *emptyListBox(const QString &text, QWidget *parent);

} // namespace zavo::widget_builder_kit
