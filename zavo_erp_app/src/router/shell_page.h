#pragma once

#include <QWidget>

#include <optional>

namespace zavo {

class RouteBreadcrumbWidget;
class Router;

// The layout around the signed-in pages: the breadcrumb line above the
// shell's navigator. The full shell (side bar, top bar, footer) takes its place.
class ShellPage : public QWidget
{
    Q_OBJECT
public:
    ShellPage(Router &router, QWidget *navigator, QWidget *parent = nullptr);

    RouteBreadcrumbWidget *breadcrumb() const { return m_breadcrumb; }
    // A page's own title for the breadcrumb (none: the table's); kept until reset.
    void setTitleOverride(std::optional<QString> title);

protected:
    void changeEvent(QEvent *event) override;

private:
    void refreshBreadcrumb();

    Router &m_router;
    RouteBreadcrumbWidget *m_breadcrumb;
    std::optional<QString> m_titleOverride;
};

} // namespace zavo
