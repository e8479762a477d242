#pragma once

#include "router/list_modal_controller.h"
#include "router/page_arguments.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zavo {

// Stands in for a page that a later version of the application brings: shows
// the page's title in the interface language and that the page is not there
// yet. Its name, location and the arguments it received are kept for tests,
// not shown. A list placeholder attaches to its controller as an
// empty first page.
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

    // The title in the interface language, asked again on each language change
    // (the page's name until one is given).
    void setTitleSource(std::function<QString()> title);
    QString title() const;
    QString noticeText() const;

    // A button under the notice that opens a page already there (a section's
    // list, while its dashboard is still to come). Texts follow the language.
    void addLink(std::function<QString()> text, std::function<void()> open);
    QList<QPushButton *> links() const { return m_links; }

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
    std::function<QString()> m_titleSource;
    QLabel *m_title;
    QLabel *m_notice;
    QVBoxLayout *m_linkColumn;
    QList<QPushButton *> m_links;
    QList<std::function<QString()>> m_linkTexts;
    int m_reloads = 0;
};

} // namespace zavo
