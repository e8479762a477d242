#pragma once

// The common ground of the fields bound to one record (a product, a customer,
// a lot, a document...): a text field the user types a code or a number in,
// resolved on the server when it is submitted, and a selection list opened by
// F4, a double click or the magnifier.
//
// A text is resolved once per change: Enter and the focus loss that follows
// it, or leaving the field again without typing, do not ask twice. While the
// field's own selection dialog is open its submissions are ignored, so the
// text it holds is not resolved (and emptied) behind the dialog.
//
// A look-up that could not be read (the server failed, the connection was
// lost, the answer was not the one expected, a right was refused) is no
// unknown code: the field keeps its text and the record it had, says under it
// that it could not be read, and Enter or leaving the field asks again.
#include "components/selectors/list_pickers.h"
#include "components/zavo_text_form.h"

#include <QWidget>

#include <any>
#include <functional>
#include <optional>

class QAction;
class QLabel;

namespace zavo {

struct EntitySelectorOptions
{
    QString label;
    // Upper case, letters, digits, "-", "_" and "/" only, at most 15 characters.
    bool codeInput = false;
    bool applyValidators = false;
    ZavoFieldValidator validator = {};
    // A name beside the field, sharing the row in two equal parts.
    bool showName = false;
};

class EntitySelector : public QWidget
{
    Q_OBJECT
public:
    ~EntitySelector() override;

    ZavoTextForm *field() const { return m_field; }
    QString text() const;
    // A text from the page: shown as is; the next submission resolves it.
    void setText(const QString &text);

    // When false the field is greyed and F4, the double click, the magnifier and
    // submissions do nothing.
    void setSelectorEnabled(bool enabled);
    bool isSelectorEnabled() const { return m_enabled; }

    // Opens the selection, as F4 does; nothing while disabled or already open.
    void openSelection();
    bool isSelectionOpen() const { return m_selectionOpen; }

    QAction *searchAction() const { return m_search; }
    QLabel *nameLabel() const { return m_name; }

signals:
    void selectionOpened();
    void selectionClosed();
    // A look-up of the shown text could not be read; the text stays, marked.
    void readFailed();

protected:
    EntitySelector(const EntitySelectorOptions &options, QWidget *parent);

    // A submitted text that differs from the one last resolved.
    virtual void resolve(const QString &text) = 0;
    virtual void showSelection() = 0;

    // Shows a resolved record's text (or empties the field); leaving the field
    // with it does not ask again.
    void showResolved(const QString &text);
    // The look-up of the shown text failed: the text stays, marked, for
    // another try.
    void showUnread();
    bool isUnread() const { return m_unread; }
    // The record given at start by `id` could not be read: while the field
    // is empty it is marked, and its next submission asks for that record again.
    void initialReadFailed(qint64 id);
    // That record's id, until the field shows something else.
    std::optional<qint64> unreadInitialId() const { return m_unreadId; }
    // Counts `text` as resolved without showing anything (Enter handlers).
    void markResolved(const QString &text) { m_resolved = text; }
    // The text beside the field, cut with an ellipsis, and its tooltip.
    void setName(const QString &name, const QString &tooltip = {});

    // Opens `kind`'s list in a dialog titled `title`. `done` gets the chosen
    // record, or none when the dialog was closed without one; `confirmed` the
    // ticked records of a multiple selection (the dialog closes first). The
    // field gets the focus back afterwards.
    void openPicker(PickerKind kind,
                    const QString &title,
                    PickerRequest request,
                    std::function<void(std::optional<std::any>)> done,
                    std::function<void(const QList<std::any> &)> confirmed = {});

    void resizeEvent(QResizeEvent *event) override;

private:
    void onSubmitted(const QString &text);
    void elideName();
    void clearUnread();

    ZavoTextForm *m_field = nullptr;
    QAction *m_search = nullptr;
    QLabel *m_name = nullptr;
    QString m_fullName;
    std::optional<QString> m_resolved;
    bool m_enabled = true;
    bool m_selectionOpen = false;
    bool m_unread = false;
    std::optional<qint64> m_unreadId;
};

} // namespace zavo
