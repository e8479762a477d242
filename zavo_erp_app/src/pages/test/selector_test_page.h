#pragma once

// A developer page: one of each record-bound field in a form, each with the
// last record its callback reported, to try the fields against a folder.
#include <QHash>
#include <QWidget>

class QGridLayout;
class QLabel;

namespace zavo {

class SelectorTestPage : public QWidget
{
    Q_OBJECT
public:
    explicit SelectorTestPage(QWidget *parent = nullptr);

    // The field of a row ("product", "supplier", "lot"...) and what it reported.
    QWidget *selector(const QString &name) const { return m_selectors.value(name); }
    QLabel *result(const QString &name) const { return m_results.value(name); }
    int reports(const QString &name) const { return m_reports.value(name); }

private:
    void addRow(const QString &name, const QString &title, QWidget *selector);
    void report(const QString &name, const QString &text);

    QGridLayout *m_grid;
    QHash<QString, QWidget *> m_selectors;
    QHash<QString, QLabel *> m_results;
    QHash<QString, int> m_reports;
};

} // namespace zavo
