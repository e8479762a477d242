#pragma once

#include <QScrollArea>

namespace zavo {

// The room of the shell's pages: the page fills it and, when it needs more
// than the room has, scrolls inside it, so that no page ever grows the window.
// The room takes no key and never the focus; the focused control is shown
// in it as in every scroll area (helpers/focus_in_view.h).
class ShellPageRoom : public QScrollArea
{
    Q_OBJECT
public:
    explicit ShellPageRoom(QWidget *pages, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace zavo
