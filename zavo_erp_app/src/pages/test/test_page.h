#pragma once

#include <QWidget>

namespace zavo {

class AuditView;

// A developer page: the change history of all customers, on a light grey page.
class TestPage : public QWidget
{
    Q_OBJECT
public:
    explicit TestPage(QWidget *parent = nullptr);

    AuditView *auditView() const { return m_audit; }

private:
    AuditView *m_audit;
};

} // namespace zavo
