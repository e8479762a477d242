/*
 * Shows a title, a notice and optional link buttons, and keeps the arguments the page was opened
 * with. All visible text passes through retranslate, which runs at construction, when a title
 * source is set and on a language change. With list arguments that carry a controller, the page
 * attaches to it once built and detaches on destruction. In between, the private ListPosition
 * overrides answer from the stored arguments, and reload only counts its calls.
 */
#include "router/placeholder_page.h"

#include "l10n/tx.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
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
    , m_title(new QLabel(this))
    , m_notice(new QLabel(this))
    , m_linkColumn(new QVBoxLayout)
{
    // The constructor parameters have been moved from by now, so the body reads the members
    // instead.
    setObjectName(m_pageName);
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    m_title->setObjectName(QStringLiteral("placeholderTitle"));
    QFont titleFont = m_title->font();
    // Scales the inherited size rather than fixing one: a 10 point font becomes 16.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    // Plain text keeps a title that contains markup characters from being rendered as rich text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_notice->setObjectName(QStringLiteral("placeholderNotice"));
    m_notice->setWordWrap(true);
    // Stretch 1 above against 2 below leaves a third of the spare height over the title.
    layout->addStretch(1);
    // Full width, centred text: a wrapped label placed by the layout's
    // alignment gets its one-line height at a narrower width and is cut.
    m_title->setAlignment(Qt::AlignHCenter);
    m_notice->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_title);
    layout->addWidget(m_notice);
    layout->addLayout(m_linkColumn);
    layout->addStretch(2);
    retranslate();
    if (m_arguments.list && m_arguments.list->controller)
        m_arguments.list->controller->attach(this);
}

// Each call adds one entry to m_links and one to m_linkTexts. The two lists must stay the same
// length and order, since retranslate pairs them by index.
void PlaceholderPage::addLink(std::function<QString()> text, std::function<void()> open)
{
    // The text is asked for here, before the function is moved into m_linkTexts below.
    auto *button = new QPushButton(text(), this);
    button->setObjectName(QStringLiteral("placeholderLink"));
    connect(button, &QPushButton::clicked, this, [open = std::move(open)] { open(); });
    m_linkColumn->addWidget(button, 0, Qt::AlignHCenter);
    m_links.append(button);
    m_linkTexts.append(std::move(text));
    // The first link takes the focus given to the page, so the keyboard can use it at once; later
    // links leave that unchanged.
    if (m_links.size() == 1)
        setFocusProxy(button);
}

// Undoes the constructor's attach. The members are still alive in the destructor body, so the
// ListPosition overrides can still answer during detach.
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
    // Presence is judged by value but the text comes from valueText, so a present value with an
    // empty text gives a bare "extra: ".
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
        // List arguments yield at least the page, search and filters lines. The quotes make an
        // empty search visible as search: "", and no filters read "filters: []".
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
        // Only flags that are on add a line, in table order.
        for (const auto &[on, name] : flags)
            if (on)
                lines << QString::fromLatin1(name);
    }
    // A stat view gives four lines whatever it holds, with "none" for an absent value, so it
    // differs from having no stat view.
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

// The base class gets the event in either case, as other change types are its business.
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
        // Accepting the key and skipping the base class keeps Escape from travelling on to the
        // parent widget. No member is used after the action, which may navigate away from this
        // page.
        event->accept();
        m_arguments.list->escapeAction();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PlaceholderPage::setTitleSource(std::function<QString()> title)
{
    m_titleSource = std::move(title);
    retranslate();
}

QString PlaceholderPage::title() const
{
    return m_title->text();
}

QString PlaceholderPage::noticeText() const
{
    return m_notice->text();
}

void PlaceholderPage::retranslate()
{
    // An unset title source and one that returns an empty string both fall back to the page name,
    // so the heading is blank only if that name is.
    const QString title = m_titleSource ? m_titleSource() : QString();
    m_title->setText(title.isEmpty() ? m_pageName : title);
    m_notice->setText(
        tx("This page is not available yet.", "Cette page n'est pas encore disponible."));
    for (qsizetype i = 0; i < m_links.size(); ++i)
        m_links[i]->setText(m_linkTexts[i]());
}

// Without list arguments the position is page 1, with an empty search and no filters from the two
// methods below.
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

#include "moc_placeholder_page.cpp"
