#pragma once

// The body of a plain list page: one card filling the page, holding a row
// with the add button at its right and, under it, whatever the page puts in
// `column` (its list).
class QString;
class QVBoxLayout;
class QWidget;

namespace zavo {

class ZavoElevatedButton;

struct ListCard
{
    QWidget *content = nullptr; // the parent of what goes into `column`
    QVBoxLayout *column = nullptr;
    ZavoElevatedButton *add = nullptr;
};

// Lays the card out in `page` (which gets its layout) and names the add button.
ListCard makeListCard(QWidget *page, const QString &addText, const QString &addName);

} // namespace zavo
