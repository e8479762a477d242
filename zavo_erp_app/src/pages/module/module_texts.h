#pragma once

// The names and categories the marketplace shows for the optional modules,
// in the interface language.
#include <QLabel>
#include <QString>

namespace zavo {

struct CustomDialogOptions;

// "Marée" / "Fish" for "FISH"...; "N/A" for a code no module has.
QString moduleDisplayName(const QString &code);
// "Tous" / "All", "Article" / "Product", "Vente" / "Sale",
// "Comptabilité" / "Accounting"; "N/A" for any other category.
QString moduleCategoryLabel(const QString &category);
// The green notification after a module's settings were saved.
QString moduleSettingsSavedText(const QString &code);

// Small building blocks of the settings views: a bold block title and the
// grey help line under it.
QLabel *moduleBlockTitle(const QString &text, QWidget *parent);
QLabel *moduleHelpLine(const QString &text, QWidget *parent);
// A grey circled "i" in front of a control; hovering it shows `explanation`.
QLabel *moduleInfoIcon(const QString &explanation, QWidget *parent);

// The marketplace's dialogs: on the theme's dialog background.
CustomDialogOptions moduleDialogOptions();

// Gives a module's settings form or one of its fields `width` x `height`
// design units of the window it shows in (`height` 0: its layout's), again
// each time the window is resized: opened in a large window, the dialog keeps
// within it once the window is made smaller.
void keepModuleSize(QWidget *widget, int width, int height = 0);

} // namespace zavo
