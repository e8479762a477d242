#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace zavo {

// The page navigator of a data list's footer: "First", "Previous", the first
// page number, the current page (highlighted), the last page number, "Next",
// "Last". A move button is enabled exactly when its callback is given; the
// paginator does not compare the page with the bounds (the list's moves do).
class DataTablePaginator : public QWidget {
    Q_OBJECT
public:
    explicit DataTablePaginator(QWidget *parent = nullptr);
    DataTablePaginator(int currentPage, int pageCount, std::function<void()> onFirst,
                       std::function<void()> onPrevious, std::function<void()> onNext,
                       std::function<void()> onLast, QWidget *parent = nullptr);

    void setPages(int currentPage, int pageCount);
    int currentPage() const { return currentPage_; }
    int pageCount() const { return pageCount_; }

    void setOnFirst(std::function<void()> onFirst);
    void setOnPrevious(std::function<void()> onPrevious);
    void setOnNext(std::function<void()> onNext);
    void setOnLast(std::function<void()> onLast);

    QPushButton *firstButton() const { return first_; }
    QPushButton *previousButton() const { return previous_; }
    QPushButton *nextButton() const { return next_; }
    QPushButton *lastButton() const { return last_; }
    // The three number boxes, left to right: first page, current page, last page.
    QLabel *firstPageBox() const { return firstBox_; }
    QLabel *currentPageBox() const { return currentBox_; }
    QLabel *lastPageBox() const { return lastBox_; }

protected:
    bool event(QEvent *event) override;

private:
    QPushButton *makeButton(std::function<void()> *slot);
    void bind(QPushButton *button, std::function<void()> *slot, std::function<void()> callback);
    void retranslate();
    void restyle();

    std::function<void()> onFirst_, onPrevious_, onNext_, onLast_;
    int currentPage_ = 1;
    int pageCount_ = 0;
    QPushButton *first_ = nullptr, *previous_ = nullptr, *next_ = nullptr, *last_ = nullptr;
    QLabel *firstBox_ = nullptr, *currentBox_ = nullptr, *lastBox_ = nullptr;
};

} // namespace zavo
