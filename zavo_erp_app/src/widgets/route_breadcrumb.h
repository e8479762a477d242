#pragma once

#include "helpers/leave_guard.h"
#include "widgets/route_breadcrumb_model.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace zavo {

// The model the shell shows for a location: the table's row (or the
// fallback), its title replaced by a page's own title text when one is set.
RouteBreadcrumbModel currentRouterParam(const QString &location,
                                        const std::optional<QString> &titleOverride = {});

// The breadcrumb line above the page: the title at its start; at its end, from
// a window width of 576 pixels, a home button and "/ section / page" with the
// page part in the primary colour.
class RouteBreadcrumbWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RouteBreadcrumbWidget(QWidget *parent = nullptr);

    void setModel(const RouteBreadcrumbModel &model);
    const RouteBreadcrumbModel &model() const { return m_model; }
    // A page's own title component instead of the title text (null: the text).
    void setTitleWidget(QWidget *title);

    QString titleText() const;
    // "/ Clients / Détail", as read.
    QString trailText() const;
    bool isTrailShown() const;
    QWidget *homeButton() const { return m_home; }
    // The question of the pages held, asked before home leaves them (none: home at once).
    void setLeaveQuestion(std::function<LeaveQuestion()> current) { m_leaveQuestion = std::move(current); }

    // Font sizes by window width: title 14 up to 340, 18 up to 480, else the
    // style's own; trail 12 and 14 likewise.
    static std::optional<double> titlePixelSize(double windowWidth);
    static std::optional<double> trailPixelSize(double windowWidth);
    static constexpr double kTrailMinWidth = 576;

signals:
    // The home button was pressed (it also sends the router to "/dashboard/home").
    void homeRequested();

protected:
    bool event(QEvent *event) override;

private:
    void refresh();
    void goHome();

    RouteBreadcrumbModel m_model = RouteBreadcrumbModel::fallback();
    std::function<LeaveQuestion()> m_leaveQuestion;
    QHBoxLayout *m_layout;
    QLabel *m_title;
    QPointer<QWidget> m_titleWidget;
    QWidget *m_trail;
    QWidget *m_home;
    QLabel *m_path;
};

} // namespace zavo
