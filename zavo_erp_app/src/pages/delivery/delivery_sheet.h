#pragma once

// The frame both delivery sheets share: the action bar over the sheet's
// fields, a loader while an existing record is read and, when it could not
// be read, a notice with "Réessayer" in place of the fields. Save follows one
// rule: a new record needs its code, an existing one must have been read and
// changed, and nothing is sent twice at once. Cancel and Escape leave as the
// sheet stands; the shell's ways out ask first when it holds an edit.
#include "components/small/read_failure_panel.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <optional>

class QStackedWidget;

namespace zavo {

class DeliveryActionBar;
class DeliveryReadFailure;
class ZavoLoader;
class ZavoTextForm;

class DeliverySheet : public QWidget
{
    Q_OBJECT
public:
    bool isNew() const { return !m_recordId; }
    virtual bool isDirty() const = 0;
    bool canSave() const;
    // Whether leaving now drops something typed or chosen: for a new record
    // anything entered, for an existing one a change of what was read.
    bool holdsEdits() const;
    bool isSaving() const { return m_saving; }
    DeliveryActionBar *actionBar() const { return m_actions; }

signals:
    // A save's answer has been applied.
    void savingEnded();

protected:
    // Existing records get "Supprimer" when `withDelete`.
    DeliverySheet(std::optional<qint64> recordId,
                  bool withDelete,
                  ReadFailureText readFailure,
                  QWidget *parent);
    // Lays out the sheet's fields; call once, from the sheet's constructor.
    void setFields(QWidget *fields, ZavoTextForm *code);
    qint64 recordId() const { return *m_recordId; }
    void setSaving(bool saving);
    // The loader until `showRead` tells whether the record came.
    void showLoader();
    void showRead(bool read);
    // The read record is on the fields: from now on changes can be saved.
    void markRead() { m_read = true; }
    void refresh();
    // The page opens with the focus on its first field a user types in.
    void openOnFirstField();
    void leave();
    // The answer of the write under way is applied and the sheet has nothing
    // left to show (its record created or deleted): back to the list, one
    // page. A way out taken while the write travelled goes on in its place
    // when `wayOutGoesOn`; otherwise it stays where it is and the sheet leaves.
    void endSavingAndLeave(bool wayOutGoesOn);
    // A new record sent: back to the list once it is created.
    template<class R>
    void createThenLeave(QFuture<ZavoResponseDTO<R>> call)
    {
        QPointer<DeliverySheet> self(this);
        call.then(this, [self](const ZavoResponseDTO<R> &reply) {
            if (!self)
                return;
            if (changeMade(reply, self.data()))
                self->endSavingAndLeave(true);
            else
                self->setSaving(false);
        });
    }

    virtual void loadRecord() = 0;
    virtual void save() = 0;
    virtual void confirmDelete() {}

    void keyPressEvent(QKeyEvent *event) override;

private:
    // "Quitter sans sauvegarder ?" when leaving drops an edit and
    // `askAboutEdits`; true at once otherwise. A write under way is answered first.
    QFuture<bool> confirmLeave(bool askAboutEdits = true);
    // "Annuler": leaves without asking, once a write under way is answered.
    void cancel();

    std::optional<qint64> m_recordId;
    bool m_saving = false;
    bool m_read = false; // an existing record has been read
    bool m_leaving = false;
    bool m_leaveWaits = false;   // a way out waits for the write under way
    bool m_answeredGone = false; // the record was created or deleted: the sheet goes
    bool m_wayOutGoesOn = false; // granted to the first way out that waited
    QStackedWidget *m_pages = nullptr;
    ZavoLoader *m_loader = nullptr;
    DeliveryReadFailure *m_failure = nullptr;
    DeliveryActionBar *m_actions = nullptr;
    ZavoTextForm *m_code = nullptr;
    QPointer<QWidget> m_fields;
};

} // namespace zavo
