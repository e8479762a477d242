#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace zavo {

// The page navigator of a data list's footer: "First", "Previous", the first
// page number, the current page (highlighted), the last page number, "Next",
// "Last". Each move button asks for its move by a signal; the paginator does
// not compare the page with the bounds (the list's moves do).
class DataTablePaginator : public QWidget {
    Q_OBJECT
public:
    explicit DataTablePaginator(QWidget *parent = nullptr);
    DataTablePaginator(int currentPage, int pageCount, QWidget *parent = nullptr);

    void setPages(int currentPage, int pageCount);
    int currentPage() const { return currentPage_; }
    int pageCount() const { return pageCount_; }

    QPushButton *firstButton() const { return first_; }
    QPushButton *previousButton() const { return previous_; }
    QPushButton *nextButton() const { return next_; }
    QPushButton *lastButton() const { return last_; }
    // The three number boxes, left to right: first page, current page, last page.
    QLabel *firstPageBox() const { return firstBox_; }
    QLabel *currentPageBox() const { return currentBox_; }
    QLabel *lastPageBox() const { return lastBox_; }

signals:
    void firstPageRequested();
    void previousPageRequested();
    void nextPageRequested();
    void lastPageRequested();

protected:
    bool event(QEvent *event) override;

private:
    QPushButton *makeButton(void (DataTablePaginator::*request)());
    void retranslate();
    void restyle();

    int currentPage_ = 1;
    int pageCount_ = 0;
    QPushButton *first_ = nullptr, *previous_ = nullptr, *next_ = nullptr, *last_ = nullptr;
    QLabel *firstBox_ = nullptr, *currentBox_ = nullptr, *lastBox_ = nullptr;
};

} // namespace zavo
