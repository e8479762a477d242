#include "helpers/typed_data_guard.h"

#include "components/data_list/zavo_data_list_base.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/record_sheet/leave_question.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_checkbox.h"
#include "helpers/commit_on_press.h"
#include "helpers/dialog_helper_layer.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPromise>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>

#include <memory>
#include <utility>

namespace zavo {

namespace {

constexpr char kSavesProperty[] = "zavoSavesWhatItShows";

// The value a field holds, for the fields a user types in or picks with;
// an invalid value for any other widget.
QVariant valueOf(const QWidget *widget)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    if (const auto *box = qobject_cast<const QPlainTextEdit *>(widget))
        return box->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(widget))
        return rich->toPlainText();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return spin->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentText();
    // Check boxes and radio buttons hold data; other checkable buttons only
    // show a part or a mode.
    if (const auto *box = qobject_cast<const QCheckBox *>(widget))
        return box->isChecked();
    if (const auto *radio = qobject_cast<const QRadioButton *>(widget))
        return radio->isChecked();
    if (const auto *dropdown = qobject_cast<const ZavoDropdownButton *>(widget))
        return dropdown->value().isValid() ? dropdown->value() : QVariant(QString());
    if (const auto *toggle = qobject_cast<const ZavoSwitch *>(widget))
        return toggle->value();
    if (const auto *check = qobject_cast<const ZavoCheckbox *>(widget))
        return check->value() ? QVariant(*check->value()) : QVariant(QString());
    return {};
}

// A number a field pads or writes with the other decimal mark once left
// ("1.5", "1,50") is the same number: a visit is not an edit.
bool sameValue(const QVariant &before, const QVariant &now)
{
    if (before == now)
        return true;
    if (before.typeId() != QMetaType::QString || now.typeId() != QMetaType::QString)
        return false;
    const auto number = [](QString text, bool *ok) {
        text.remove(QLatin1Char(' ')).remove(QChar(0x202F)).remove(QChar(0xA0));
        return text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(ok);
    };
    bool beforeIsNumber = false;
    bool nowIsNumber = false;
    const double a = number(before.toString(), &beforeIsNumber);
    const double b = number(now.toString(), &nowIsNumber);
    if (beforeIsNumber && nowIsNumber)
        return a == b;
    return before.toString().trimmed() == now.toString().trimmed();
}

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::InputMethod:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

TypedDataGuard::TypedDataGuard(QWidget *content)
    : QObject(content)
    , m_content(content)
{
    setObjectName(QStringLiteral("typedDataGuard"));
    qApp->installEventFilter(this);
}

TypedDataGuard *TypedDataGuard::watch(QWidget *content)
{
    if (TypedDataGuard *existing = of(content))
        return existing;
    return content ? new TypedDataGuard(content) : nullptr;
}

TypedDataGuard *TypedDataGuard::of(const QWidget *content)
{
    return content ? content->findChild<TypedDataGuard *>(QStringLiteral("typedDataGuard"),
                                                          Qt::FindDirectChildrenOnly)
                   : nullptr;
}

bool TypedDataGuard::eventFilter(QObject *watched, QEvent *event)
{
    // The values the fields held just before the user first acted in the
    // dialog: a load that filled them earlier is not an edit.
    if (!m_taken && isUserInput(event->type()) && m_content)
        if (auto *target = qobject_cast<QWidget *>(watched);
            target && (target == m_content || m_content->isAncestorOf(target)))
            takeValues();
    return false;
}

QList<QWidget *> TypedDataGuard::fields() const
{
    QList<QWidget *> found;
    if (!m_content)
        return found;
    for (QWidget *widget : m_content->findChildren<QWidget *>()) {
        if (!valueOf(widget).isValid())
            continue;
        bool inList = false;
        for (QWidget *up = widget->parentWidget(); up && up != m_content && !inList;
             up = up->parentWidget())
            inList = qobject_cast<ZavoDataListBase *>(up) != nullptr;
        if (!inList)
            found << widget;
    }
    return found;
}

void TypedDataGuard::takeValues()
{
    m_taken = true;
    m_unedited.clear();
    for (QWidget *field : fields())
        m_unedited.emplace_back(field, valueOf(field));
}

void TypedDataGuard::rebase()
{
    takeValues();
}

void TypedDataGuard::fillAsLoaded(QWidget *field, const std::function<void()> &fill)
{
    TypedDataGuard *guard = field ? enclosing(field->parentWidget()) : nullptr;
    if (!guard || !guard->m_taken) {
        fill();
        return;
    }
    const auto inField = [field](const QWidget *widget) {
        return widget && (widget == field || field->isAncestorOf(widget));
    };
    std::vector<bool> untouched;
    for (const auto &[widget, value] : guard->m_unedited)
        untouched.push_back(inField(widget) && sameValue(value, valueOf(widget)));
    fill();
    for (std::size_t i = 0; i < guard->m_unedited.size(); ++i)
        if (untouched[i] && guard->m_unedited[i].first)
            guard->m_unedited[i].second = valueOf(guard->m_unedited[i].first);
}

void TypedDataGuard::markSaves(QAbstractButton *button)
{
    if (button)
        button->setProperty(kSavesProperty, true);
}

bool TypedDataGuard::savesWhatItShows() const
{
    static const QRegularExpression kSaves(
        QStringLiteral("^(enregistrer|sauvegarder|save|ajouter|add|modifier|update|cr[ée]er|create)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    if (!m_content)
        return false;
    for (const QAbstractButton *button : m_content->findChildren<QAbstractButton *>())
        if (button->isVisibleTo(m_content)
            && (button->property(kSavesProperty).toBool() || kSaves.match(button->text().trimmed()).hasMatch()))
            return true;
    return false;
}

bool TypedDataGuard::holdsEdits() const
{
    if (!m_content)
        return false;
    if (const auto *own = dynamic_cast<const DialogEdits *>(m_content.data()); own && own->holdsEdits())
        return true;
    if (!m_taken || !savesWhatItShows())
        return false;
    for (const auto &[field, value] : m_unedited)
        if (field && !sameValue(value, valueOf(field)))
            return true;
    return false;
}

TypedDataGuard *TypedDataGuard::enclosing(const QWidget *inside)
{
    TypedDataGuard *guard = nullptr;
    for (const QWidget *up = inside; up && !guard; up = up->parentWidget())
        guard = of(up);
    return guard;
}

void TypedDataGuard::holdUntilAnswered(QWidget *inside, QFuture<void> answered)
{
    TypedDataGuard *guard = enclosing(inside);
    if (!guard)
        return;
    std::erase_if(guard->m_pendingSaves, [](const QFuture<void> &save) { return save.isFinished(); });
    guard->m_pendingSaves.push_back(std::move(answered));
}

const QFuture<void> *TypedDataGuard::travellingSave() const
{
    for (const QFuture<void> &save : m_pendingSaves)
        if (!save.isFinished())
            return &save;
    return nullptr;
}

bool TypedDataGuard::dialogClosed() const
{
    const ModalLayer *layer = ModalLayer::enclosing(m_content);
    return !layer || layer->isClosed();
}

TypedDataGuard::~TypedDataGuard()
{
    // The dialog gone, nothing is left to keep.
    settleWaysOut(std::exchange(m_waysOut, {}), true);
}

// A save accepted closes its dialog: nothing is left to ask about. A refused
// one has been told, and what it kept is judged as any edit. Every way out
// taken meanwhile (Escape, then the window's close) waits on the first one's
// continuation, a future running one only, and shares its judgement. Saves
// still travelling then are waited for in turn.
QFuture<bool> TypedDataGuard::confirmDropOnceAnswered()
{
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    m_waysOut.push_back(promise);
    if (m_waysOut.size() == 1) {
        const auto judge = [this] { judgeWaysOut(); };
        QFuture<void> save = *travellingSave();
        save.then(this, judge).onCanceled(this, judge);
    }
    return promise->future();
}

void TypedDataGuard::judgeWaysOut()
{
    auto waiting = std::make_shared<WaysOut>(std::exchange(m_waysOut, {}));
    if (dialogClosed()) {
        settleWaysOut(*waiting, true);
        return;
    }
    confirmDrop().then([waiting](bool drop) { settleWaysOut(*waiting, drop); });
}

void TypedDataGuard::settleWaysOut(const WaysOut &waysOut, bool drop)
{
    for (const auto &promise : waysOut) {
        if (promise->future().isFinished())
            continue;
        promise->addResult(drop);
        promise->finish();
    }
}

QFuture<bool> TypedDataGuard::confirmDrop()
{
    if (travellingSave())
        return confirmDropOnceAnswered();
    // The field being typed in counts as left; it keeps the keys for a "no".
    commitFocusedField(m_content);
    if (!holdsEdits())
        return QtFuture::makeReadyFuture(true);
    return askQuitWithoutSaving(m_content);
}

} // namespace zavo

#include "moc_typed_data_guard.cpp"
