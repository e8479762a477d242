/*
 * Shows the translation languages as a small table and changes them one at a time through dialogs.
 * The table is redrawn by showList() from three pieces of state: whether a read is under way, why
 * the last read failed, and the languages last read. An answered addition, renaming or deletion
 * ends in load(), so the rows come from a new read and are not patched locally. A successful read
 * also replaces the language list held in AppConfig. LanguageNameForm only collects a name and
 * closes its dialog with it; the card decides whether that name creates a language or updates one.
 */
#include "pages/settings/configuration/translation_language_card.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/company_and_documents/settings_error_panel.h"
#include "services/app_config.h"
#include "services/configuration/configuration_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"
#include "validators/zavo_validators.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

QToolButton *languageIconButton(KitIcon icon,
                                ThemeColour colour,
                                const QString &name,
                                QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    followThemeIcon(button, icon, std::move(colour), 18);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The width is a design value passed through Scale, then fixed. The title row and the language
// rows use the same pair, 80 and 300, and that is what keeps the columns aligned: a width changed
// in one place must be changed in the other.
QLabel *languageCell(const QString &text, double width, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedWidth(int(Scale::of(parent).sw(width)));
    return label;
}

} // namespace

TranslationLanguageCard::TranslationLanguageCard(SettingProvider &provider, QWidget *parent)
    : QWidget(parent)
    , m_provider(provider)
{
    setObjectName(QStringLiteral("TranslationLanguageCard"));
    auto *column = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *title = new QLabel(this);
    title->setFont(ZavoTheme::font(TextStyle::titleLarge, Scale::of(this)));
    followLanguage(title, [title] { title->setText(tx("Translation languages", "Langues de traduction")); });
    header->addWidget(title, 1);
    m_add = new ZavoElevatedButton(QString(), this);
    m_add->setObjectName(QStringLiteral("translationLanguageAdd"));
    m_add->setIcon(kitIcon(KitIcon::add, Qt::white));
    // Disabled until the first read ends; from then on showList() sets the state from m_loading. A
    // failed read enables the button too, so a language can still be added while the error is
    // shown.
    m_add->setEnabled(false);
    followLanguage(m_add, [this] { m_add->setText(tx("Add", "Ajouter")); });
    // An empty optional asks for a creation; the pencil of a row passes its language instead and
    // gets a renaming.
    connect(m_add, &QAbstractButton::clicked, this, [this] { onNewOrRename(std::nullopt); });
    header->addWidget(m_add);
    column->addLayout(header);
    m_loader = new ZavoLoader(this);
    column->addWidget(m_loader);
    m_empty = new QLabel(this);
    m_empty->setObjectName(QStringLiteral("translationLanguageEmpty"));
    m_empty->setWordWrap(true);
    followLanguage(m_empty, [this] {
        m_empty->setText(tx("No language declared. Add the languages you sell in to be able to "
                            "translate products.",
                            "Aucune langue déclarée. Ajoutez les langues dans lesquelles vous "
                            "vendez pour pouvoir traduire les articles."));
    });
    column->addWidget(m_empty);
    m_errorPanel = new SettingsErrorPanel(this);
    connect(m_errorPanel, &SettingsErrorPanel::refreshRequested, this, &TranslationLanguageCard::load);
    column->addWidget(m_errorPanel);
    m_list = new QWidget(this);
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_list);
    // m_loading starts as true, so this first call shows the loader and hides the error, the empty
    // text and the table before anything has been read.
    showList();
    // The first read waits for the next turn of the event loop, when the constructor has returned.
    // The card is the timer's context, so nothing runs if it is destroyed before then.
    QTimer::singleShot(0, this, &TranslationLanguageCard::load);
}

// Reads the languages again and redraws twice: once to show the loader, once with the outcome. It
// serves the first read, the error panel's refresh and the reread after a change has been
// answered.
void TranslationLanguageCard::load()
{
    m_loading = true;
    // Counts reads started, not reads that succeeded: a failed first read followed by a successful
    // refresh gives 2.
    ++m_loads;
    showList();
    ConfigurationService::getLanguages().then(this, [this](const ZavoResponseDTO<ZavoList<Language>> &envelope) {
        const auto page = ApiHelpers::readResponse(envelope, this, false, true).result();
        if (page) {
            m_languages = page->dataList;
            // The session's list and its unread mark change only on success. After a failure both
            // keep their earlier values, and so does m_languages, which showList() then hides.
            AppConfig::availableLanguages() = m_languages;
            AppConfig::availableLanguagesUnread() = false;
        }
        // Unread languages are neither none ("No language declared") nor the ones held before.
        m_readError = page ? std::nullopt : std::optional(envelope.getErrorMessage());
        m_errorPanel->setText(m_readError.value_or(QString()));
        // Must be cleared before showList(), which would otherwise keep the loader visible and
        // return before building any row.
        m_loading = false;
        showList();
    });
}

// Derives the whole display from m_loading, m_readError and m_languages. Exactly one of the
// loader, the error panel, the empty text and the table is meant to be visible, so the conditions
// below have to stay mutually exclusive.
void TranslationLanguageCard::showList()
{
    m_add->setEnabled(!m_loading);
    m_loader->setVisible(m_loading);
    const bool read = !m_loading && !m_readError;
    m_errorPanel->setVisible(!m_loading && m_readError);
    m_empty->setVisible(read && m_languages.isEmpty());
    m_list->setVisible(read && !m_languages.isEmpty());
    // takeAt() hands over the layout item but does not delete its widget, so both are deleted
    // here. The loop ends when the layout is empty and takeAt() returns null. The title row goes
    // too and is rebuilt with the others.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!read || m_languages.isEmpty())
        return;
    auto *titles = new QWidget(m_list);
    auto *titleRow = new QHBoxLayout(titles);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(languageCell(tx("Identifier", "Identifiant"), 80, titles));
    titleRow->addWidget(languageCell(tx("Language name", "Nom de la langue"), 300, titles));
    titleRow->addStretch(1);
    m_rows->addWidget(titles);
    for (const Language &language : m_languages)
        m_rows->addWidget(buildRow(language));
}

// Builds one row. Both click handlers hold their own copy of the language, because the reference
// points into m_languages, which the next successful read replaces.
QWidget *TranslationLanguageCard::buildRow(const Language &language)
{
    auto *row = new QWidget(m_list);
    row->setObjectName(QStringLiteral("translationLanguageRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    // The identifier is for display only; updates and deletions are addressed by the separate id
    // field.
    line->addWidget(languageCell(QString::number(language.identifier), 80, row));
    line->addWidget(languageCell(language.name, 300, row));
    auto *rename = languageIconButton(
        KitIcon::pencil,
        [] { return QColor(Palette::kNeutral500); },
        QStringLiteral("translationLanguageRename"),
        row);
    connect(rename, &QToolButton::clicked, this, [this, language] { onNewOrRename(language); });
    line->addWidget(rename);
    auto *remove = languageIconButton(KitIcon::bin,
                                      themeColour(&ThemeSpec::error),
                                      QStringLiteral("translationLanguageDelete"),
                                      row);
    connect(remove, &QToolButton::clicked, this, [this, language] { onDelete(language); });
    line->addWidget(remove);
    line->addStretch(1);
    return row;
}

// One dialog serves both cases. With a language, the field starts with its name and the answer
// becomes an update of that id; without one, the field starts empty and the answer becomes a
// creation.
void TranslationLanguageCard::onNewOrRename(std::optional<Language> language)
{
    auto *form = new LanguageNameForm(language ? language->name : QString());
    auto *header = new ZavoDialogModalHeader(language ? tx("Rename language", "Renommer la langue")
                                                      : tx("New translation language",
                                                           "Nouvelle langue de traduction"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFixedWidth(int(Scale::of(this).sw(400)));
    QPointer<TranslationLanguageCard> self(this);
    // A dialog that ends without a name sends nothing and leaves the list as it is. The guarded
    // pointer is checked again when the service answers, since the card may be gone by either
    // moment.
    DialogHelper::custom<QString>(this, header, form).then(this, [self, language](std::optional<QString> name) {
        if (!self || !name)
            return;
        // Whether this was a renaming is captured as a plain bool, as the success text needs
        // nothing else from the language.
        const auto after = [self, renamed = language.has_value()](const ZavoResponseDTO<Language> &envelope) {
            if (!self)
                return;
            if (changeMade(envelope, self.data()))
                DialogHelper::showNotification(self.data(),
                                               tx("Success", "Succès"),
                                               ToastKind::success,
                                               renamed ? tx("Language renamed successfully.",
                                                            "Langue renommée avec succès.")
                                                       : tx("Language added successfully.",
                                                            "Langue ajoutée avec succès."));
            // Runs after a refusal as well as after a success, so the table shows what the service
            // holds in both cases.
            self->load();
        };
        if (language)
            ConfigurationService::updateLanguage(LanguageUpdate{language->id, *name}).then(self.data(), after);
        else
            ConfigurationService::createLanguage(LanguageCreate{*name}).then(self.data(), after);
    });
}

void TranslationLanguageCard::onDelete(const Language &language)
{
    const QString message = tx(QStringLiteral("Delete language \"%1\"? It can only be deleted if no "
                                              "translation uses it.")
                                   .arg(language.name),
                               QStringLiteral("Supprimer la langue « %1 » ? Elle ne pourra être "
                                              "supprimée que si aucune traduction ne l'utilise.")
                                   .arg(language.name));
    // One deletion at a time: while an earlier one is still unanswered, another click on a bin
    // does not even open the question.
    if (m_deletion.travels())
        return;
    QPointer<TranslationLanguageCard> self(this);
    // The id is copied because the reference belongs to the click handler of a row, and a reload
    // during the question deletes that row.
    const qint64 id = language.id;
    DialogHelper::confirm(this, message, tx("Translation languages", "Langues de traduction"))
        .then(this, [self, id](std::optional<bool> answer) {
            // Comparing the optional with true sends the deletion only on an explicit yes; an
            // empty answer and a no both end here.
            if (self && answer == true)
                self->sendDeletion(id);
        });
}

// Leaving the settings meanwhile waits for the answer, so that a refusal is told.
void TranslationLanguageCard::sendDeletion(qint64 id)
{
    const auto told = [this](const ZavoResponseDTO<bool> &envelope) {
        if (changeMade(envelope, this))
            DialogHelper::showNotification(this,
                                           tx("Success", "Succès"),
                                           ToastKind::success,
                                           tx("Language deleted successfully.",
                                              "Langue supprimée avec succès."));
        load();
    };
    // m_deletion starts the request through the lambda and is what onDelete() asks whether one is
    // under way. What send() returns goes to the provider, so the request and the wait for it
    // belong together.
    m_provider.holdUntilAnswered(m_deletion.send(this, [this, id, told] {
        return ConfigurationService::deleteLanguage(id).then(this, told);
    }));
}

LanguageNameForm::LanguageNameForm(const QString &initialName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LanguageNameForm"));
    auto *column = new QVBoxLayout(this);
    m_field = new ZavoTextForm(QString(), this);
    m_field->setObjectName(QStringLiteral("languageName"));
    m_field->setText(initialName);
    m_field->setValidator(&ZavoValidators::isNullOrEmptyValidator);
    column->addWidget(new TextFieldLabelWrapper(tx("Language name", "Nom de la langue"), m_field, this));
    connect(m_field, &ZavoTextForm::enterPressed, this, &LanguageNameForm::submit);
    connect(m_field, &ZavoTextForm::escapePressed, this, [this] { DialogHelper::dismiss(this); });
    auto *save = new ZavoElevatedButton(tx("Save", "Sauvegarder"), this);
    save->setObjectName(QStringLiteral("languageNameSave"));
    connect(save, &QAbstractButton::clicked, this, &LanguageNameForm::submit);
    column->addWidget(save, 0, Qt::AlignRight);
    // The form is still being built and is not yet in its dialog, so the focus is requested on the
    // next turn of the event loop. The line edit is the timer's context, which drops the call if
    // the field is destroyed first.
    QTimer::singleShot(0, m_field->lineEdit(), [edit = m_field->lineEdit()] { edit->setFocus(); });
}

// Reached from both Enter and the Save button. A validation result that counts as an error keeps
// the dialog open with the typed text; otherwise the name goes to the opener without surrounding
// spaces, so " German " arrives as "German".
void LanguageNameForm::submit()
{
    if (m_field->validate())
        return;
    DialogHelper::closeWith(this, m_field->text().trimmed());
}

} // namespace zavo

#include "moc_translation_language_card.cpp"
