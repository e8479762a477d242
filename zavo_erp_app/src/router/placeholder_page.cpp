#include "router/placeholder_page.h"

#include "l10n/tx.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

PlaceholderPage::PlaceholderPage(QString pageName,
                                 QString location,
                                 PageArguments arguments,
                                 QWidget *parent)
    : QWidget(parent)
    , m_pageName(std::move(pageName))
    , m_location(std::move(location))
    , m_arguments(std::move(arguments))
    , m_notice(new QLabel(this))
{
    setObjectName(m_pageName);
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    auto *title = new QLabel(m_pageName, this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    layout->addWidget(title);
    auto *route = new QLabel(m_location, this);
    route->setObjectName(QStringLiteral("placeholderRoute"));
    route->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(route);
    auto *argumentsLabel = new QLabel(argumentLines().join(QLatin1Char('\n')), this);
    argumentsLabel->setObjectName(QStringLiteral("placeholderArguments"));
    argumentsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    argumentsLabel->setWordWrap(true);
    layout->addWidget(argumentsLabel);
    layout->addWidget(m_notice);
    layout->addStretch(1);
    retranslate();
    if (m_arguments.list && m_arguments.list->controller)
        m_arguments.list->controller->attach(this);
}

PlaceholderPage::~PlaceholderPage()
{
    if (m_arguments.list && m_arguments.list->controller)
        m_arguments.list->controller->detach(this);
}

QStringList PlaceholderPage::argumentLines() const
{
    QStringList lines;
    if (m_arguments.kind)
        lines << QStringLiteral("kind: ") + *m_arguments.kind;
    if (m_arguments.value.has_value())
        lines << QStringLiteral("extra: ") + m_arguments.valueText;
    if (m_arguments.isNew)
        lines << QStringLiteral("new record");
    if (const auto &list = m_arguments.list) {
        if (list->openAction)
            lines << QStringLiteral("open action");
        if (list->escapeAction)
            lines << QStringLiteral("escape action");
        if (list->controller)
            lines << QStringLiteral("controller");
        lines << QStringLiteral("page: %1").arg(list->page);
        lines << QStringLiteral("search: \"%1\"").arg(list->searchText);
        QStringList filters;
        for (const SearchFilter &filter : list->filters)
            filters << toString(filter);
        lines << QStringLiteral("filters: [%1]").arg(filters.join(QStringLiteral(", ")));
        const std::pair<bool, const char *> flags[] = {
            {list->showAddButton, "add button"},
            {list->showDeleteAction, "delete action"},
            {list->focusSearch, "search focused"},
            {list->singleSelection, "single selection"},
            {list->showSelectionBoxes, "selection boxes"},
            {list->rowPerWarehouse, "one row per warehouse"},
            {list->hideSubstitutionSwitches, "substitution switches hidden"},
        };
        for (const auto &[on, name] : flags)
            if (on)
                lines << QString::fromLatin1(name);
    }
    if (const auto &stat = m_arguments.statView) {
        lines << QStringLiteral("dashboard: ")
                     + (stat->dashboard.has_value() ? QStringLiteral("given")
                                                    : QStringLiteral("none"));
        lines << QStringLiteral("initialFolderId: ")
                     + (stat->initialFolderId ? QString::number(*stat->initialFolderId)
                                              : QStringLiteral("none"));
        lines << QStringLiteral("initialName: ")
                     + stat->initialName.value_or(QStringLiteral("none"));
        lines << QStringLiteral("initialWidgets: ")
                     + (stat->initialWidgets ? QString::number(stat->initialWidgets->size())
                                             : QStringLiteral("none"));
    }
    if (lines.isEmpty())
        lines << QStringLiteral("no arguments");
    return lines;
}

void PlaceholderPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PlaceholderPage::keyPressEvent(QKeyEvent *event)
{
    // A list's escape action runs when nothing inside the list takes the key.
    if (event->key() == Qt::Key_Escape && m_arguments.list && m_arguments.list->escapeAction) {
        event->accept();
        m_arguments.list->escapeAction();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PlaceholderPage::retranslate()
{
    m_notice->setText(tx("This page comes with a later version of the application.",
                         "Cette page arrive avec une prochaine version de l'application."));
}

int PlaceholderPage::currentPage() const
{
    return m_arguments.list ? m_arguments.list->page : 1;
}

QString PlaceholderPage::searchQuery() const
{
    return m_arguments.list ? m_arguments.list->searchText : QString();
}

QList<SearchFilter> PlaceholderPage::filters() const
{
    return m_arguments.list ? m_arguments.list->filters : QList<SearchFilter>();
}

void PlaceholderPage::reload()
{
    ++m_reloads;
}

} // namespace zavo
