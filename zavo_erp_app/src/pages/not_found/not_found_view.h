#pragma once

#include <QWidget>

class QPushButton;

namespace zavo {

// The router's error page: a location that matches no route. Its texts are
// English in both languages; "Go Back" leads to the home dashboard.
class NotFoundView : public QWidget
{
    Q_OBJECT
public:
    explicit NotFoundView(QWidget *parent = nullptr);

    static constexpr const char *kTitle = "Ooops! Page Not Found";
    static constexpr const char *kText
        = "This page doesn't exist or was removed! \nWe suggest you back to home";
    static constexpr const char *kHome = "/dashboard/home";

    QPushButton *goBackButton() const { return m_goBack; }

private:
    QPushButton *m_goBack;
};

} // namespace zavo
