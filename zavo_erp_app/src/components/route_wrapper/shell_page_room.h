#pragma once

#include <QScrollArea>

namespace zavo {

// The room of the shell's pages: the page fills it and, when it needs more
// than the room has, scrolls inside it, so that no page ever grows the window.
// The room takes no key and never the focus; it follows the focused control
// into view.
class ShellPageRoom : public QScrollArea
{
    Q_OBJECT
public:
    explicit ShellPageRoom(QWidget *pages, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void follow(QWidget *focused);
};

} // namespace zavo
