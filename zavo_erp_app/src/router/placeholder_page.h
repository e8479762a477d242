#pragma once

#include "router/list_modal_controller.h"
#include "router/page_arguments.h"

#include <QWidget>

class QLabel;

namespace zavo {

// Stands in for a page that a later version of the application brings: shows
// the page's name, its location and the arguments it received. A list
// placeholder attaches to its controller as an empty first page.
class PlaceholderPage
    : public QWidget
    , private ListPosition
{
    Q_OBJECT
public:
    PlaceholderPage(QString pageName,
                    QString location,
                    PageArguments arguments,
                    QWidget *parent = nullptr);
    ~PlaceholderPage() override;

    const QString &pageName() const { return m_pageName; }
    const QString &location() const { return m_location; }
    const PageArguments &arguments() const { return m_arguments; }
    // One line per argument, as shown: "kind: C", "extra: 42", "open action".
    QStringList argumentLines() const;
    int reloadCount() const { return m_reloads; }

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int currentPage() const override;
    QString searchQuery() const override;
    QList<SearchFilter> filters() const override;
    void reload() override;
    void retranslate();

    QString m_pageName;
    QString m_location;
    PageArguments m_arguments;
    QLabel *m_notice;
    int m_reloads = 0;
};

} // namespace zavo
