/*
 * Builds the labelled controls of the configuration views and wires each to a callback given by
 * the view. The texts are set inside followLanguage callbacks, so a label is named in one place
 * for both languages. copiesCard is made from the smaller pieces: a committingField inside a
 * labelledField for each entry. The controls store no setting themselves; what the user enters
 * goes out through commit, onChanged or onChosen.
 */
#include "pages/settings/common/configuration_fields.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "theme/zavo_theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace zavo {

// Takes `field` over: it becomes a child of the returned block and is deleted with it.
QWidget *labelledField(const char *english, const char *french, QWidget *field, QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(parent).sh(4)));
    auto *label = new QLabel(block);
    label->setObjectName(QStringLiteral("configurationLabel"));
    // The lambda keeps the two pointers, not copies of the texts, so they must outlive the label,
    // as string literals do.
    followLanguage(label, [label, english, french] { label->setText(tx(english, french)); });
    column->addWidget(label);
    field->setParent(block);
    column->addWidget(field);
    return block;
}

ZavoTextForm *committingField(const QString &name,
                              bool digitsOnly,
                              std::function<void(ZavoTextForm *, const QString &)> commit,
                              QWidget *parent)
{
    auto *field = new ZavoTextForm(QString(), parent);
    field->setObjectName(name);
    field->setApplyValidators(false);
    field->setSubmitOnFocusChange(true);
    if (digitsOnly) {
        // No decimals and at most nine digits: the largest entry, 999999999, still fits a 32-bit
        // int, which ten digits might not.
        field->setFormatters({std::make_shared<ZavoNumberTextInputFormatter>(
            0, ZavoNumberFormatterOptions{}.integerDigits(9))});
        // Only a hint for on-screen keyboards; the formatter is what restricts the text.
        field->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    }
    // The field is also the connection's context, so the captured pointer cannot be used after the
    // field is deleted.
    QObject::connect(field, &ZavoTextForm::submitted, field, [field, commit](const QString &text) {
        commit(field, text);
    });
    return field;
}

ZavoSwitch *settingSwitch(const char *english,
                          const char *french,
                          const QString &name,
                          std::function<void(bool)> onChanged,
                          QWidget *parent)
{
    // Starts off and without a label: the label comes from followLanguage below, the state from
    // the view once it knows the setting.
    auto *control = new ZavoSwitch(QString(), false, std::move(onChanged), parent);
    control->setObjectName(name);
    // A long form in its scroll area must not squeeze the switches away.
    control->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    followLanguage(control, [control, english, french] { control->setLabel(tx(english, french)); });
    return control;
}

ZavoDropdownButton *settingDropdown(const QList<ConfigurationChoice> &choices,
                                    const QString &name,
                                    std::function<void(const QVariant &)> onChosen,
                                    QWidget *parent)
{
    auto *dropdown = new ZavoDropdownButton(parent);
    dropdown->setObjectName(name);
    // A view may offer only some of the choices: a language change names
    // again the entries offered and brings back none it took away.
    followLanguage(dropdown, [dropdown, choices] {
        // Read before the entries are replaced and put back afterwards, so naming them again does
        // not lose the user's choice.
        const QVariant kept = dropdown->value();
        QList<DropdownEntry> entries = dropdown->entries();
        // Only an empty list is filled from the choices, with blank labels that the next loop
        // names.
        if (entries.isEmpty())
            for (const ConfigurationChoice &choice : choices)
                entries << DropdownEntry{choice.value, QString()};
        // Entries are matched to choices by value. One that matches no choice keeps the label it
        // had.
        for (DropdownEntry &entry : entries)
            for (const ConfigurationChoice &choice : choices)
                if (choice.value == entry.value)
                    entry.label = tx(choice.english, choice.french);
        dropdown->setEntries(entries);
        dropdown->setValue(kept);
    });
    QObject::connect(dropdown, &ZavoDropdownButton::chosen, dropdown, [onChosen](const QVariant &value) {
        // The test is on the value's text, so a choice of 0 passes as "0" while an empty string is
        // dropped.
        if (value.isValid() && !value.toString().isEmpty())
            onChosen(value);
    });
    return dropdown;
}

// Appends the fields to `created` in the order of `fields`, without clearing it first, so the
// caller can pair the two lists by index when it starts empty. The fields accept up to nine
// digits; keeping to 1..99 is left to `commit`.
QWidget *copiesCard(const QList<CopyField> &fields,
                    QList<ZavoTextForm *> &created,
                    std::function<void(const QString &, ZavoTextForm *, const QString &)> commit,
                    QWidget *parent)
{
    auto *content = new QWidget(parent);
    auto *grid = new QGridLayout(content);
    const Scale scale = Scale::of(parent);
    grid->setHorizontalSpacing(int(scale.sw(16)));
    grid->setVerticalSpacing(int(scale.sh(12)));
    auto *title = new QLabel(content);
    title->setFont(ZavoTheme::font(TextStyle::titleMedium, scale));
    followLanguage(title, [title] {
        title->setText(tx("Default number of copies when printing",
                          "Nombre de copies par défaut à l'impression"));
    });
    grid->addWidget(title, 0, 0, 1, 2);
    for (int i = 0; i < fields.size(); ++i) {
        const QString key = QString::fromLatin1(fields[i].key);
        auto *field = committingField(key, true, [commit, key](ZavoTextForm *edit, const QString &text) {
            commit(key, edit, text);
        }, content);
        created << field;
        // Row 0 holds the title across both columns, and the fields follow two to a row: index 3
        // lands in row 1 + 3 / 2 = 2, column 1.
        grid->addWidget(labelledField(fields[i].english, fields[i].french, field, content),
                        1 + i / 2,
                        i % 2);
    }
    return content;
}

} // namespace zavo
