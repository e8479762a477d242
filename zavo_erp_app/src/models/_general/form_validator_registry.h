#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;

namespace zavo {

// The validators of one form. Each field registers its checks; validate()
// runs them all and shows the outcome on each field: the dynamic property
// "zavoError" (the style sheet draws the error border from it) and the
// message in a label under the field ("zavoFieldErrorText"). A check answers
// nullopt when valid, "" for "wrong without a message", else the message.
class FormValidatorRegistry : public QObject
{
    Q_OBJECT

public:
    using Check = std::function<std::optional<QString>()>;
    using TextValidator = std::function<std::optional<QString>(const std::optional<QString> &)>;

    static constexpr const char *errorProperty = "zavoError";
    static constexpr const char *messageObjectName = "zavoFieldErrorText";

    // The form's root widget; the registry lives and dies with it.
    explicit FormValidatorRegistry(QWidget *form);
    ~FormValidatorRegistry() override;

    // Checks a line edit's text. Several validators of one field run in order;
    // the first failure is shown. A field may bring its own message label;
    // otherwise one is placed under it. With showMessage false only the
    // border shows.
    void addField(QLineEdit *field,
                  TextValidator validator,
                  QLabel *message = nullptr,
                  bool showMessage = true);
    // Any other check on a widget (a selector, a check box...).
    void addCheck(QWidget *field, Check check, QLabel *message = nullptr, bool showMessage = true);
    void removeField(QWidget *field);

    // Runs every check, shows or clears each field's error; true when all pass.
    bool validate();
    // One field only (validation when focus leaves it).
    bool validateField(QWidget *field);
    // Clears every shown error without validating.
    void reset();

    std::optional<QString> errorOf(QWidget *field) const;
    // The label under the field, once one exists.
    QLabel *messageLabel(QWidget *field) const;

signals:
    void validated(bool valid);

private:
    struct Entry;
    Entry *entryOf(QWidget *field);
    const Entry *entryOf(QWidget *field) const;
    std::optional<QString> run(Entry &entry);
    void show(Entry &entry, const std::optional<QString> &error);
    QLabel *ensureLabel(Entry &entry);

    std::vector<std::unique_ptr<Entry>> m_entries;
};

} // namespace zavo
