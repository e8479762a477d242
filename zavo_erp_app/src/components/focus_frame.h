#pragma once

// The focus mark of a large view (a table's rows, a document's pages): a
// frame in the focus colour around it while it holds the keyboard, drawn
// over it and letting every click through.
#include <QWidget>

namespace zavo {

class FocusFrame : public QWidget
{
public:
    // Made a child of `view`, and follows its size.
    explicit FocusFrame(QWidget *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_view;
};

} // namespace zavo
