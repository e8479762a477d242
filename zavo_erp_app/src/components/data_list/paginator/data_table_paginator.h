#pragma once

#include "components/zavo_box_button.h"

#include <QWidget>

namespace zavo {

class ZavoBoxLabel;

// The page navigator of a data list's footer: "First", "Previous", the first
// page number, the current page (highlighted), the last page number, "Next",
// "Last"; the first and last numbers show only when they are not the current
// page. Each move button asks for its move by a signal; the paginator does
// not compare the page with the bounds (the list's moves do).
class DataTablePaginator : public QWidget
{
    Q_OBJECT
public:
    explicit DataTablePaginator(QWidget *parent = nullptr);
    DataTablePaginator(int currentPage, int pageCount, QWidget *parent = nullptr);

    void setPages(int currentPage, int pageCount);
    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pageCount; }

    QPushButton *firstButton() const { return m_first; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *lastButton() const { return m_last; }
    // The three number boxes, left to right: first page, current page, last page.
    ZavoBoxLabel *firstPageBox() const { return m_firstBox; }
    ZavoBoxLabel *currentPageBox() const { return m_currentBox; }
    ZavoBoxLabel *lastPageBox() const { return m_lastBox; }

signals:
    void firstPageRequested();
    void previousPageRequested();
    void nextPageRequested();
    void lastPageRequested();

protected:
    bool event(QEvent *event) override;

private:
    ZavoBoxButton *makeButton(void (DataTablePaginator::*request)());
    void retranslate();
    void fitButtons();
    void restyle();

    int m_currentPage = 1;
    int m_pageCount = 0;
    ZavoBoxButton *m_first = nullptr, *m_previous = nullptr, *m_next = nullptr, *m_last = nullptr;
    ZavoBoxLabel *m_firstBox = nullptr, *m_currentBox = nullptr, *m_lastBox = nullptr;
};

} // namespace zavo
