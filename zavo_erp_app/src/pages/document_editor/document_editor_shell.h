#pragma once
// The frame both document editors are built in: the loader shown until the
// document is read, the framed editor with its title bar, the header row and
// the stack of tabs. Children are named after the editor's prefix
// ("<prefix>Frame", "<prefix>Tabs", "<prefix>TitleBar", ...).
#include <QString>

#include <functional>

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QWidget;

namespace zavo {

class ZavoChip;
class ZavoElevatedButton;

namespace DocumentEditorKit {

// The page's screens inside its margins: the loader (index 0, shown), then `editor`.
QStackedWidget *pageScreens(QWidget *page, QWidget *editor);

// The framed editor: `titleBar()` as the frame's header, `headerRow()` above
// the tabs' stack, built in that order; the stack goes to `*tabs`. Tab goes
// through the header row first, then the title bar's buttons.
QWidget *editorFrame(QWidget *page,
                     const QString &prefix,
                     const std::function<QWidget *()> &titleBar,
                     const std::function<QWidget *()> &headerRow,
                     QStackedWidget **tabs);

// The title bar: the title and the status chip, what `extras` adds after
// them, then Delete, "Actions" and Save at the right (reached by Tab and
// ringed while focused).
struct TitleBar
{
    QWidget *bar = nullptr;
    QLabel *title = nullptr;
    ZavoChip *status = nullptr;
    ZavoElevatedButton *remove = nullptr;
    ZavoElevatedButton *actions = nullptr;
    ZavoElevatedButton *save = nullptr;
};
TitleBar titleBar(QWidget *page,
                  const QString &prefix,
                  const std::function<void(QWidget *bar, QHBoxLayout *row)> &extras = {});

} // namespace DocumentEditorKit

} // namespace zavo
