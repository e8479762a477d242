/*
 * Runs the checks attached to form widgets and shows the first failing message of a field beneath
 * it. Validation passes each result to show(), which stores the error, updates the property that
 * style sheets match and fills a label. That label comes from the caller or is created on first
 * need, placed in the field's vertical column or else floated under it. Fields are held through
 * QPointer, so a destroyed one leaves an entry behind until the next validate().
 */
#include "models/_general/form_validator_registry.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace zavo {

namespace {

// The vertical box layout that holds the widget directly, and its index there.
std::pair<QBoxLayout *, int> columnHolding(QLayout *layout, QWidget *widget)
{
    if (!layout)
        return {nullptr, -1};
    // indexOf() sees direct items only, hence the recursion into inner layouts below.
    const int index = layout->indexOf(widget);
    if (index >= 0) {
        auto *box = qobject_cast<QBoxLayout *>(layout);
        // Other directions are refused because index + 1 would not be the place below the field;
        // the caller then floats the label.
        if (box && (box->direction() == QBoxLayout::TopToBottom))
            return {box, index};
        return {nullptr, -1};
    }
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout *inner = layout->itemAt(i)->layout()) {
            const auto found = columnHolding(inner, widget);
            if (found.first)
                return found;
        }
    }
    return {nullptr, -1};
}

void setErrorProperty(QWidget *field, bool error)
{
    // An unset property gives an invalid QVariant, so the first call writes even false. Later
    // calls with the same value return early and spare the re-polish.
    const QVariant current = field->property(FormValidatorRegistry::errorProperty);
    if (current.isValid() && current.toBool() == error)
        return;
    field->setProperty(FormValidatorRegistry::errorProperty, error);
    // Dynamic properties only restyle after a re-polish.
    field->style()->unpolish(field);
    field->style()->polish(field);
    field->update();
}

// Keeps a free-floating message label under its field.
class LabelFollower : public QObject
{
public:
    // The label is the parent, so the follower is destroyed with it and its event filter goes too.
    LabelFollower(QWidget *field, QLabel *label)
        : QObject(label)
        , m_field(field)
        , m_label(label)
    {
        field->installEventFilter(this);
        place();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_field) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
                place();
                break;
            default:
                break;
            }
        }
        // Returning false lets the field handle the event itself.
        return false;
    }

    void place()
    {
        if (!m_field || !m_label)
            return;
        const QRect g = m_field->geometry();
        // QRect::bottom() is top + height - 1: a field at top 10 with height 20 has bottom 29, so
        // the label starts at 30. Field and label share a parent, so the coordinates carry over.
        m_label->setGeometry(g.left(), g.bottom() + 1, g.width(), m_label->sizeHint().height());
        m_label->raise();
    }

private:
    QPointer<QWidget> m_field;
    QPointer<QLabel> m_label;
};

} // namespace

struct FormValidatorRegistry::Entry
{
    QPointer<QWidget> field;
    QList<Check> checks;
    QPointer<QLabel> label;
    // True only for labels made by ensureLabel(); removeField() deletes those and leaves a
    // caller's label alone.
    bool ownsLabel = false;
    bool showMessage = true;
    // Unset means no error; an empty string is an error without text, which marks the field but
    // shows no label.
    std::optional<QString> error;
};

FormValidatorRegistry::FormValidatorRegistry(QWidget *form)
    : QObject(form)
{}

FormValidatorRegistry::~FormValidatorRegistry() = default;

void FormValidatorRegistry::addField(QLineEdit *field,
                                     TextValidator validator,
                                     QLabel *message,
                                     bool showMessage)
{
    // The stored check can outlive the line edit, so it holds a guarded pointer and passes once
    // the field is gone.
    QPointer<QLineEdit> guard(field);
    addCheck(
        field,
        [guard, validator = std::move(validator)]() -> std::optional<QString> {
            if (!guard || !validator)
                return std::nullopt;
            return validator(guard->text());
        },
        message,
        showMessage);
}

void FormValidatorRegistry::addCheck(QWidget *field, Check check, QLabel *message, bool showMessage)
{
    if (!field || !check)
        return;
    // Repeated calls for one field gather their checks in a single entry, while showMessage
    // follows the latest call.
    Entry *entry = entryOf(field);
    if (!entry) {
        m_entries.push_back(std::make_unique<Entry>());
        entry = m_entries.back().get();
        entry->field = field;
    }
    entry->checks.append(std::move(check));
    if (message) {
        entry->label = message;
        entry->ownsLabel = false;
        message->setVisible(bool(entry->error && !entry->error->isEmpty() && showMessage));
    }
    entry->showMessage = showMessage;
}

void FormValidatorRegistry::removeField(QWidget *field)
{
    const auto it = std::find_if(m_entries.begin(),
                                 m_entries.end(),
                                 [field](const std::unique_ptr<Entry> &e) {
                                     return e->field == field;
                                 });
    if (it == m_entries.end())
        return;
    // Clears the error mark and hides the label while the entry still exists.
    show(**it, std::nullopt);
    if ((*it)->ownsLabel && (*it)->label)
        (*it)->label->deleteLater();
    m_entries.erase(it);
}

FormValidatorRegistry::Entry *FormValidatorRegistry::entryOf(QWidget *field)
{
    // Entries live behind unique_ptr, so a returned pointer stays valid when m_entries grows,
    // until that entry is erased.
    for (const auto &e : m_entries) {
        if (e->field == field)
            return e.get();
    }
    return nullptr;
}

const FormValidatorRegistry::Entry *FormValidatorRegistry::entryOf(QWidget *field) const
{
    return const_cast<FormValidatorRegistry *>(this)->entryOf(field);
}

std::optional<QString> FormValidatorRegistry::run(Entry &entry)
{
    // Registration order decides the message: with a "required" check added before a format check,
    // an empty field reports just the first.
    for (const Check &check : std::as_const(entry.checks)) {
        if (auto error = check())
            return error;
    }
    return std::nullopt;
}

bool FormValidatorRegistry::validate()
{
    // Fields destroyed since they registered drop out.
    std::erase_if(m_entries, [](const std::unique_ptr<Entry> &e) { return e->field.isNull(); });
    bool valid = true;
    for (const auto &entry : m_entries) {
        // Runs before valid is consulted, so one failure does not stop the rest: with results
        // fail, pass, fail, both failing fields are marked.
        const auto error = run(*entry);
        show(*entry, error);
        valid = valid && !error;
    }
    // Emitted once the fields are updated; a form without entries reports true.
    emit validated(valid);
    return valid;
}

bool FormValidatorRegistry::validateField(QWidget *field)
{
    Entry *entry = entryOf(field);
    // An unknown or destroyed field counts as valid. This path does not emit validated().
    if (!entry || !entry->field)
        return true;
    const auto error = run(*entry);
    show(*entry, error);
    return !error;
}

void FormValidatorRegistry::reset()
{
    // The checks stay registered; just the stored errors and their display are cleared.
    for (const auto &entry : m_entries) {
        if (entry->field)
            show(*entry, std::nullopt);
    }
}

std::optional<QString> FormValidatorRegistry::errorOf(QWidget *field) const
{
    const Entry *entry = entryOf(field);
    return entry ? entry->error : std::nullopt;
}

QLabel *FormValidatorRegistry::messageLabel(QWidget *field) const
{
    const Entry *entry = entryOf(field);
    return entry ? entry->label.data() : nullptr;
}

void FormValidatorRegistry::show(Entry &entry, const std::optional<QString> &error)
{
    entry.error = error;
    if (entry.field)
        setErrorProperty(entry.field, error.has_value());
    const bool visible = error && !error->isEmpty() && entry.showMessage;
    // A label is created only when there is text to show; clearing an error uses the existing one,
    // if present.
    QLabel *label = visible ? ensureLabel(entry) : entry.label.data();
    if (!label)
        return;
    const QString text = visible ? *error : QString();
    if (label->text() != text)
        label->setText(text);
    // isHidden() reflects the explicit flag, whereas isVisible() would be false for any label
    // whose form is not on screen yet.
    if (label->isHidden() == visible)
        label->setVisible(visible);
}

QLabel *FormValidatorRegistry::ensureLabel(Entry &entry)
{
    if (entry.label)
        return entry.label;
    QWidget *field = entry.field;
    QWidget *holder = field ? field->parentWidget() : nullptr;
    // A field without a parent gets the error property but no message label.
    if (!holder)
        return nullptr;
    auto *label = new QLabel(holder);
    label->setObjectName(QLatin1String(messageObjectName));
    label->setWordWrap(true);
    label->setVisible(false);
    const auto [column, index] = columnHolding(holder->layout(), field);
    // For a field at index 2 the label goes in at 3, and the layout then manages its position.
    if (column)
        column->insertWidget(index + 1, label);
    else
        new LabelFollower(field, label);
    entry.label = label;
    entry.ownsLabel = true;
    return label;
}

} // namespace zavo

#include "moc_form_validator_registry.cpp"
