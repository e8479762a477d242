/*
 * Builds the widgets around an editor's tabs: a stack of loader and editor, the frame with its
 * title bar and header row, and the title bar's parts. editorFrame() calls the page's builders in
 * turn, and pageScreens() then puts the finished frame behind the loader. The builders run before
 * these functions return, so the order of the calls decides which of the page's pointers are
 * already set. Tab order is arranged last, once the bar and the header row are both in the frame.
 */
#include "pages/document_editor/document_editor_shell.h"

#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zavo::DocumentEditorKit {

namespace {

// The last widget of `root`'s stretch of the focus chain.
QWidget *editorLastInChain(QWidget *root)
{
    // The chain is circular, so the walk ends at the first widget outside `root` or back at
    // `root`. For a row followed by A, B and an outside widget it gives B; a row with no children
    // gives itself.
    QWidget *last = root;
    for (QWidget *w = root->nextInFocusChain(); w != root && root->isAncestorOf(w);
         w = w->nextInFocusChain())
        last = w;
    return last;
}

// The title bar's buttons follow the header row in the Tab order, so the
// page's first control stays the document number.
void editorTabToButtonsAfter(QWidget *headerRow, QWidget *bar)
{
    QWidget *previous = editorLastInChain(headerRow);
    // Children come in the order they were created, so Tab reaches Delete, Actions and Save as
    // titleBar() makes them. Creating them in another order would part the Tab order from the one
    // on screen.
    for (QAbstractButton *button : bar->findChildren<QAbstractButton *>()) {
        if (!(button->focusPolicy() & Qt::TabFocus))
            continue;
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
}

// The title bar's buttons: reached by Tab (a click leaves the focus where it
// was), ringed while they have it.
void editorTabStop(ZavoElevatedButton *button)
{
    button->setFocusPolicy(Qt::TabFocus);
    button->setFocusedBorderSide(BorderSide{QColor::fromRgba(Palette::kConfirmFocus), 3});
}

} // namespace

// Index 0 is the loader and index 1 the editor; finishLoad() relies on these positions when it
// switches to 1. The stack becomes the parent of `editor`.
QStackedWidget *pageScreens(QWidget *page, QWidget *editor)
{
    auto *screens = new QStackedWidget(page);
    screens->addWidget(new ZavoLoader(screens));
    screens->addWidget(editor);
    screens->setCurrentIndex(0);
    auto *layout = new QVBoxLayout(page);
    const int margin = int(Scale::of(page).sf(8));
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(screens);
    return screens;
}

QWidget *editorFrame(QWidget *page,
                     const QString &prefix,
                     const std::function<QWidget *()> &titleBar,
                     const std::function<QWidget *()> &headerRow,
                     QStackedWidget **tabs)
{
    auto *frame = new ZavoShadowContainer;
    frame->setObjectName(prefix + QStringLiteral("Frame"));
    QWidget *bar = titleBar();
    frame->setReplacementHeader(bar);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(page).sh(10)));
    // Called before `*tabs` is assigned, so the header builder must not use the tab stack. The
    // title bar's builder has already run, and its widgets may be used.
    QWidget *header = headerRow();
    column->addWidget(header);
    *tabs = new QStackedWidget;
    (*tabs)->setObjectName(prefix + QStringLiteral("Tabs"));
    // The stretch gives the tabs all the height the header row leaves.
    column->addWidget(*tabs, 1);
    frame->setContent(content);
    // setTabOrder() needs both widgets in the same window, so this waits until the bar and the
    // content have been handed to the frame.
    editorTabToButtonsAfter(header, bar);
    return frame;
}

// The returned pointers do not own anything: the widgets are children of `bar` and go with it. The
// title, the status, Delete and Save start without text, and the page fills them in later.
TitleBar titleBar(QWidget *page,
                  const QString &prefix,
                  const std::function<void(QWidget *bar, QHBoxLayout *row)> &extras)
{
    const Scale scale = Scale::of(page);
    TitleBar parts;
    parts.bar = new QWidget;
    parts.bar->setObjectName(prefix + QStringLiteral("TitleBar"));
    auto *row = new QHBoxLayout(parts.bar);
    row->setContentsMargins(int(scale.sw(16)), int(scale.sh(8)), int(scale.sw(16)), int(scale.sh(8)));
    row->setSpacing(int(scale.sw(8)));
    parts.title = new QLabel(parts.bar);
    parts.title->setObjectName(prefix + QStringLiteral("Title"));
    parts.title->setFont(ZavoTheme::font(TextStyle::titleLarge, scale));
    parts.status = new ZavoChip(QString(), Qt::white, ZavoChipStyle::flat, parts.bar);
    parts.status->setObjectName(prefix + QStringLiteral("Status"));
    row->addWidget(parts.title);
    row->addWidget(parts.status);
    // Calling an empty std::function would throw, so `extras` may be left out. What it adds to the
    // row lands after the status and before the stretch, on the left side.
    if (extras)
        extras(parts.bar, row);

    parts.remove = new ZavoElevatedButton(QString(), parts.bar);
    parts.remove->setObjectName(prefix + QStringLiteral("Delete"));
    parts.remove->setBackgroundColor(QColor::fromRgba(Palette::kRed));
    parts.remove->setForegroundColor(Qt::white);
    editorTabStop(parts.remove);
    parts.actions = new ZavoElevatedButton(QStringLiteral("Actions"), parts.bar);
    parts.actions->setObjectName(prefix + QStringLiteral("Actions"));
    editorTabStop(parts.actions);
    parts.save = new ZavoElevatedButton(QString(), parts.bar);
    parts.save->setObjectName(prefix + QStringLiteral("Save"));
    parts.save->setBackgroundColor(QColor::fromRgba(Palette::kGreenDark));
    parts.save->setForegroundColor(Qt::white);
    editorTabStop(parts.save);
    // The stretch takes the free width and pushes the three buttons to the right edge.
    row->addStretch(1);
    row->addWidget(parts.remove);
    row->addWidget(parts.actions);
    row->addWidget(parts.save);
    return parts;
}

} // namespace zavo::DocumentEditorKit
