#pragma once

// The guard of a dialog that holds typed data: Escape, a click outside or
// the header's close button drop nothing typed without the question
// "Quitter sans sauvegarder ?". Every dialog gets one (DialogHelper), unless
// it brings its own guard or says it holds nothing to keep. A dialog holds
// typed data when it has a button that saves what it shows ("Enregistrer",
// "Ajouter", "Modifier"...) and a field whose value differs from the one it
// held before the user's first key or click in the dialog, so what a load
// put in the fields before is not counted; the fields of a list inside (a
// picker's search) are not data. A content that keeps more than its fields
// show (lines held until it is saved) says so through DialogEdits.
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QWidget;

namespace zavo {

// Implemented by a dialog's content whose edits are not all in its fields.
class DialogEdits
{
public:
    virtual ~DialogEdits() = default;
    virtual bool holdsEdits() const = 0;
};

class TypedDataGuard : public QObject
{
    Q_OBJECT
public:
    ~TypedDataGuard() override;

    // Watches `content` from now on; owned by it.
    static TypedDataGuard *watch(QWidget *content);
    // The guard watching `content`; null when none.
    static TypedDataGuard *of(const QWidget *content);
    // The guard of the dialog `inside` lies in; null outside one.
    static TypedDataGuard *enclosing(const QWidget *inside);

    // A button that saves or hands back what its dialog shows though its
    // words do not say so ("Valider", "Confirmer", "Ok").
    static void markSaves(QAbstractButton *button);

    // Whether dropping the dialog now would lose what was typed.
    bool holdsEdits() const;
    // Once the focused field has committed: true at once when nothing would
    // be lost, else the user's answer to the question (true drops it).
    QFuture<bool> confirmDrop();
    // What the content shows now counts as unedited (it saved and stays open).
    void rebase();
    // A save sent from inside the dialog: until `answered` (its answer
    // applied), and every other one sent before it, a way out waits, then
    // judges what is left to lose.
    static void holdUntilAnswered(QWidget *inside, QFuture<void> answered);
    // Runs `fill`, which shows in `field` what a read brought (a record known
    // by its id, named once read). What it puts there is no edit, even when
    // the read answers after the user's first key, unless the user changed
    // that field before.
    static void fillAsLoaded(QWidget *field, const std::function<void()> &fill);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TypedDataGuard(QWidget *content);
    void takeValues();
    bool savesWhatItShows() const;
    QList<QWidget *> fields() const;
    using WaysOut = std::vector<std::shared_ptr<QPromise<bool>>>;
    QFuture<bool> confirmDropOnceAnswered();
    void judgeWaysOut();
    static void settleWaysOut(const WaysOut &waysOut, bool drop);
    bool dialogClosed() const;
    // The first of the saves sent that is not answered yet; none, null.
    const QFuture<void> *travellingSave() const;

    QPointer<QWidget> m_content;
    bool m_taken = false;
    std::vector<std::pair<QPointer<QWidget>, QVariant>> m_unedited;
    // The saves sent whose answers were still to come at the last one.
    std::vector<QFuture<void>> m_pendingSaves;
    // The ways out taken while the save travels.
    WaysOut m_waysOut;
};

} // namespace zavo
