// Dialogs, toasts, the loading overlay, the action menu and the hover card,
// each page opening its component once it is on screen.
#include "components/hover_card.h"
#include "components/toast.h"
#include "gallery_registry.h"
#include "helpers/dialog_helper.h"
#include "theme/components/action_menu.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace zavo;

namespace {

// Builds four pages that open dialogs, toasts, a loading overlay or a menu by themselves, so that
// these can be looked at without a click. `makePage()` creates the page and its layout, buttons
// are added, and a `FirstShow` object then waits for the page's first show event before opening
// anything. Three pages share the buttons of `addOpeners()`; the menu page has its own. Callbacks
// capture widget pointers, not the local `DialogsPage`, which is gone once the page function
// returns.
struct DialogsPage
{
    QWidget *page;
    QVBoxLayout *layout;
};

// The caption becomes the first item of the layout. The returned pointers own nothing: the page
// belongs to `parent` and the layout to the page.
DialogsPage makePage(QWidget *parent, const QString &caption)
{
    // Toasts stay while the gallery is looked at.
    ToastHost::setTimings({std::chrono::minutes(10), std::chrono::milliseconds(200)});
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(caption, page));
    return {page, layout};
}

// Runs `open` once, after the page is first on screen (the gallery may build
// a page and switch away from it before it is ever seen).
class FirstShow : public QObject
{
public:
    // Being a child of the page, the object is deleted with it, so callers can drop the pointer
    // that `new` returns.
    FirstShow(QWidget *page, std::function<void()> open)
        : QObject(page)
        , m_open(std::move(open))
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter is installed on the page alone, so show events of its children do not arrive
        // here and the cast below holds.
        if (event->type() == QEvent::Show && m_open) {
            auto *page = static_cast<QWidget *>(watched);
            // The zero timer lets the current show event finish first. With the page as context,
            // the call is dropped if the page is deleted, and visibility is checked again because
            // the page may be hidden in between.
            QTimer::singleShot(0, page, [page, open = std::move(m_open)] {
                if (page->isVisible())
                    open();
            });
            // A moved-from std::function is in an unspecified state; clearing it is what makes the
            // test above fail on later show events.
            m_open = nullptr;
        }
        // False lets the event go on to the page, which still has to handle it.
        return false;
    }

private:
    std::function<void()> m_open;
};

// Adds a button that calls `open` with itself, so the helper gets a widget that belongs to this
// page.
QPushButton *opener(DialogsPage &p, const QString &text, std::function<void(QWidget *)> open)
{
    auto *b = new QPushButton(text, p.page);
    QObject::connect(b, &QPushButton::clicked, b, [b, open] { open(b); });
    p.layout->addWidget(b, 0, Qt::AlignLeft);
    return b;
}

// Ends with a stretch, so anything added to the layout after this call lands below the empty
// space.
void addOpeners(DialogsPage &p)
{
    opener(p, "Confirm", [](QWidget *c) {
        DialogHelper::confirm(c, "Delete the selected line?", "Confirmation");
    });
    opener(p, "Error", [](QWidget *c) {
        DialogHelper::error(c, "The server could not be reached.", "Error");
    });
    opener(p, "Success", [](QWidget *c) {
        DialogHelper::success(c, "The invoice was saved.", "Success");
    });
    opener(p, "Warning", [](QWidget *c) {
        DialogHelper::warning(c, "No warehouse selected.", "Warning");
    });
    opener(p, "Information", [](QWidget *c) {
        DialogHelper::information(c, "12 lines imported.", "Information");
    });
    opener(p, "Loading", [](QWidget *c) {
        DialogHelper::showLoadingDialog(c, QString("Loading..."), 0.3);
        // Takes the overlay down after 1.5 seconds. The timer has no context object, so it fires
        // even if the button is gone by then.
        QTimer::singleShot(1500, [] { DialogHelper::hideLoadingDialog(); });
    });
    opener(p, "Toast", [](QWidget *c) {
        DialogHelper::showNotification(c, "Saved", ToastKind::success, QString("Sale 2024-118"));
    });
    p.layout->addStretch();
}

// The handlers do nothing, so choosing an entry only exercises the menu. Three entries carry no
// description, and the last two have their final flag set.
QList<ActionItem> sampleActions()
{
    return {{"Print",
             QString("Prints the document on the configured printer"),
             [] {},
             QIcon(),
             false},
            {"Send by e-mail", std::nullopt, [] {}, QIcon(), false},
            {"Show the history", std::nullopt, [] {}, QIcon(), false},
            {"Devalidate", QString("Returns the invoice to draft"), [] {}, QIcon(), true},
            {"Cancel the invoice", std::nullopt, [] {}, QIcon(), true}};
}

} // namespace

ZAVO_GALLERY_PAGE(dialogs_messages, "dialogs-messages")
{
    auto p = makePage(parent, "Message dialogs and toasts");
    addOpeners(p);
    QWidget *page = p.page;
    new FirstShow(page, [page] {
        // The toasts are requested before the confirmation, so they do not have to wait for it to
        // be answered.
        DialogHelper::showNotification(page, "Saved", ToastKind::success, QString("Sale 2024-118"));
        DialogHelper::showNotification(page,
                                       "Connection refused",
                                       ToastKind::error,
                                       QString("The server did not answer"));
        DialogHelper::showNotification(page, "No invoice selected", ToastKind::warning);
        DialogHelper::showNotification(page, "Update available", ToastKind::info);
        ConfirmOptions options;
        options.autofocusConfirm = true;
        DialogHelper::confirm(page,
                              "Delete the selected line? This cannot be undone.",
                              "Confirmation",
                              options);
    });
    return page;
}

ZAVO_GALLERY_PAGE(dialogs_error, "dialogs-error")
{
    auto p = makePage(parent, "Error over warning, stacked");
    addOpeners(p);
    QWidget *page = p.page;
    new FirstShow(page, [page] {
        // The order makes the stack: the warning is opened first and the error second, as the
        // caption says.
        DialogHelper::warning(page, "Two lines have no price.", "Warning");
        DialogHelper::error(page, "The document could not be saved: the period is closed.", "Error");
    });
    return page;
}

ZAVO_GALLERY_PAGE(dialogs_loader, "dialogs-loader")
{
    auto p = makePage(parent, "Loading overlay with message and progress");
    addOpeners(p);
    QWidget *page = p.page;
    new FirstShow(page, [page] {
        // Unlike the "Loading" button, this call starts no timer to hide the overlay.
        DialogHelper::showLoadingDialog(page, QString("Generating invoices (46 of 100)"), 0.456);
    });
    return page;
}

ZAVO_GALLERY_PAGE(dialogs_action_menu, "dialogs-action-menu")
{
    auto p = makePage(parent, "Action menu and hover card");
    auto *actions = new QPushButton("Actions", p.page);
    p.layout->addWidget(actions, 0, Qt::AlignRight);
    QObject::connect(actions, &QPushButton::clicked, actions, [actions] {
        ZavoActionMenu::showFor(actions, sampleActions());
    });
    // The 300 ms is only label text; no delay is set here.
    auto *card = new QLabel("Hover card: 300 ms after the pointer enters");
    card->setStyleSheet("background: #262626; color: white; padding: 8px; border-radius: 8px;");
    p.layout->addWidget(new ZavoHoverWidget(new QLabel("Rest the pointer here"), card),
                        0,
                        Qt::AlignLeft);
    p.layout->addStretch();
    new FirstShow(p.page, [actions] {
        ZavoActionMenu *menu = ZavoActionMenu::showFor(actions, sampleActions());
        // Counting from zero, entry 3 of `sampleActions()` is "Devalidate", the first with its
        // final flag set.
        menu->setHoveredIndex(3);
    });
    return p.page;
}
