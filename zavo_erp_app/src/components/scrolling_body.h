#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace zavo {

// Fills `page` with a frameless scroll area whose content, named `bodyName`,
// is a column with the dashboards' margins; returns that column. The body is
// the column's parent widget.
QVBoxLayout *addScrollingBody(QWidget *page, const QString &bodyName);

} // namespace zavo
