#pragma once

// The two-segment control of the sign-in page's band: "PROD" and "STAGING".
#include <QWidget>

class QPushButton;

namespace zavo {

class EnvironmentSwitch : public QWidget
{
    Q_OBJECT
public:
    explicit EnvironmentSwitch(QWidget *parent = nullptr);

    // "prod" or "staging": that segment shows selected; no signal.
    void setEnvironment(const QString &environment);
    QString environment() const;
    QPushButton *segment(const QString &environment) const;

signals:
    // A segment pressed by the user; the segment shows selected.
    void environmentChosen(const QString &environment);

private:
    QPushButton *m_prod;
    QPushButton *m_staging;
};

} // namespace zavo
