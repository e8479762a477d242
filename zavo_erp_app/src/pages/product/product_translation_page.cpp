/*
 * Builds the page where product and value list texts are typed in one translation language and
 * saved tab by tab. The constructor lets showLanguages choose what to show: a panel that reads the
 * languages again, a label saying none is declared, or the real content. The page and its grids
 * share one notifier, which holds the chosen language and the unsaved texts, and its changed
 * signal refreshes the header. A save sends the selected tab's texts, and its answer comes back to
 * one closure that clears what was stored. Escape and the back guard both go through confirmLeave,
 * which waits for a running save before it asks anything.
 */
#include "pages/product/product_translation_page.h"

#include "components/record_sheet/leave_question.h"
#include "components/record_sheet/page_back_guard.h"
#include "components/record_sheet/travelling_writes.h"
#include "components/small/read_failure_panel.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/translation_languages.h"
#include "l10n/tx.h"
#include "pages/product/product_translation_view/product_translation_grid.h"
#include "router/router.h"
#include "services/app_config.h"
#include "services/product/product_translation_service.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

// The order here must match the tabs added in buildContent: the code at position n belongs to tab
// n + 1, because tab 0 holds the products. Tab 3, the sub-families, reads position 2,
// PRODUCT_SUB_FAMILY.
const QStringList &ProductTranslationPage::listCodes()
{
    static const QStringList codes{QStringLiteral("PRODUCT_CATEGORY"),
                                   QStringLiteral("PRODUCT_FAMILY"),
                                   QStringLiteral("PRODUCT_SUB_FAMILY"),
                                   QStringLiteral("PRODUCT_ORIGIN"),
                                   QStringLiteral("PRODUCT_TAG")};
    return codes;
}

ProductTranslationPage::ProductTranslationPage(QWidget *parent)
    : QWidget(parent)
    , m_languages(AppConfig::availableLanguages())
    , m_writes(new TravellingWrites(this))
{
    setObjectName(QStringLiteral("ProductTranslationPage"));
    // The page itself can hold the focus, so keyPressEvent still gets Escape when no child has it,
    // and the languages callback can focus the page when there is no language choice.
    setFocusPolicy(Qt::StrongFocus);
    // The back arrow, another section of the side bar, signing out and
    // closing the window ask as Escape does.
    new PageBackGuard(this, [this] { return confirmLeave(); });
    // Installed before showLanguages runs, which fetches it back through layout() and casts it to
    // QVBoxLayout without a check.
    new QVBoxLayout(this);
    showLanguages();
}

// The languages the sign-in read; while they could not be read, neither the
// translations of none nor the invitation to declare one is shown.
void ProductTranslationPage::showLanguages()
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    if (m_languages.isEmpty() && AppConfig::availableLanguagesUnread()) {
        // The callback runs showLanguages again from the start, so any of the three outcomes may
        // follow, this panel included. When it is called with true, the focus goes to the language
        // choice, or to the page if none was built.
        m_languagesUnread = translationLanguagesUnreadPanel(this, [this](bool keys) {
            m_languagesUnread = nullptr;
            // m_languages is a copy taken at construction, so it has to be taken again before the
            // new attempt.
            m_languages = AppConfig::availableLanguages();
            showLanguages();
            if (keys) {
                if (m_language)
                    m_language->setFocus(Qt::OtherFocusReason);
                else
                    setFocus(Qt::OtherFocusReason);
            }
        });
        m_languagesUnread->setObjectName(QStringLiteral("translationLanguagesUnread"));
        column->addWidget(m_languagesUnread);
        return;
    }
    // An empty list gets this far only when the languages could be read and none is declared.
    if (m_languages.isEmpty()) {
        auto *none = new QLabel(tx("No translation language declared. Add one in Settings › "
                                   "Configuration › Input.",
                                   "Aucune langue de traduction déclarée. Ajoutez-en dans "
                                   "Paramètres › Configuration › Saisie."));
        none->setObjectName(QStringLiteral("translationNoLanguage"));
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none);
        return;
    }
    buildContent();
}

// Needs at least one language, since the first one becomes the notifier's language. The tabs,
// m_stack and m_grids are filled in the same order, so one index serves all three.
void ProductTranslationPage::buildContent()
{
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(tx("Product translations", "Traductions articles"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(tx("Language", "Langue")));
    m_language = new QComboBox(content);
    m_language->setObjectName(QStringLiteral("translationLanguage"));
    m_language->setMinimumWidth(320);
    // Each item carries its language's identifier, which onLanguageChanged receives and
    // selectLanguageItem compares.
    for (const Language &language : m_languages)
        m_language->addItem(language.name, language.identifier);
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // selectLanguageItem can move the combo back without starting another language change.
    connect(m_language, &QComboBox::activated, this, [this](int index) {
        onLanguageChanged(m_language->itemData(index).toLongLong());
    });
    header->addWidget(m_language);
    header->addStretch(1);
    m_save = new ZavoElevatedButton(tx("Save", "Sauvegarder"), content);
    m_save->setObjectName(QStringLiteral("translationSave"));
    connect(m_save, &QAbstractButton::clicked, this, &ProductTranslationPage::onSave);
    header->addWidget(m_save);
    column->addLayout(header);

    m_tabs = new QTabBar(content);
    m_tabs->setObjectName(QStringLiteral("translationTabs"));
    m_tabs->setExpanding(false);
    m_tabs->addTab(tx("Products", "Articles"));
    m_tabs->addTab(tx("Categories", "Catégories"));
    m_tabs->addTab(tx("Families", "Familles"));
    m_tabs->addTab(tx("Sub-families", "Sous-familles"));
    m_tabs->addTab(tx("Origins", "Origines"));
    m_tabs->addTab(QStringLiteral("Tags"));
    column->addWidget(m_tabs);
    m_stack = new QStackedWidget(content);
    // The language is chosen before the grids read their first rows.
    m_notifier.setLanguage(m_languages.first());
    // Without a list code the grid shows the products; it comes first to match tab 0.
    m_grids.append(new TranslationGridView(m_notifier, std::nullopt));
    for (const QString &code : listCodes())
        m_grids.append(new TranslationGridView(m_notifier, code));
    for (TranslationGridView *grid : m_grids)
        m_stack->addWidget(grid);
    column->addWidget(m_stack, 1);
    // Connected only once the tabs and the stack are filled: adding the first tab to an empty bar
    // already emits currentChanged, when there would be no stack to switch.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_stack->setCurrentIndex(index);
        refreshHeader();
    });
    connect(&m_notifier, &ProductTranslationChangeNotifier::changed, this, [this] {
        refreshHeader();
    });
    card->setContent(content);
    static_cast<QVBoxLayout *>(layout())->addWidget(card);
    refreshHeader();
}

std::optional<QString> ProductTranslationPage::currentListIdentifier() const
{
    // Covers the products tab (0), a bar without a current tab (-1) and a page whose content was
    // not built. Tab 4 gives position 3, PRODUCT_ORIGIN.
    if (!m_tabs || m_tabs->currentIndex() <= 0)
        return std::nullopt;
    return listCodes().value(m_tabs->currentIndex() - 1);
}

void ProductTranslationPage::refreshHeader()
{
    // There is no header to refresh while the page shows only the panel or the label.
    if (!m_save)
        return;
    const auto list = currentListIdentifier();
    // Only the selected tab counts: texts pending on another tab do not enable Save here, because
    // onSave sends one tab at a time.
    const bool changes = list ? m_notifier.hasValueListChanges(*list)
                              : m_notifier.hasProductChanges();
    m_save->setEnabled(!m_saving && changes);
    // A tab whose texts the profile may not change offers no save.
    const TranslationGridView *grid = m_grids.value(m_tabs->currentIndex());
    m_save->setVisible(grid && grid->model()->isWritable());
    // The language stays fixed until the save is answered, so the texts sent and those typed
    // meanwhile belong to the same one.
    m_language->setEnabled(!m_saving);
}

// Puts the combo back on the notifier's language. It is needed after a refused change, since the
// combo already shows the item the user picked.
void ProductTranslationPage::selectLanguageItem()
{
    const auto &language = m_notifier.language();
    for (int i = 0; i < m_language->count(); ++i)
        if (language && m_language->itemData(i).toLongLong() == language->identifier)
            m_language->setCurrentIndex(i);
}

QFuture<bool> ProductTranslationPage::confirmDiscard(const QString &message)
{
    // Closing the question without an answer counts as a refusal, so nothing is discarded.
    return DialogHelper::confirm(this, message, tx("Unsaved changes", "Saisies non enregistrées"))
        .then([](std::optional<bool> answer) { return answer.value_or(false); });
}

void ProductTranslationPage::onLanguageChanged(qint64 identifier)
{
    const auto &current = m_notifier.language();
    // An item without data converts to 0. Neither that nor picking the current language again is a
    // change, so no question is asked.
    if (identifier == 0 || (current && current->identifier == identifier)) {
        selectLanguageItem();
        return;
    }
    // Runs at once when nothing is pending, otherwise only after the user agreed. An identifier
    // not in m_languages leaves the language as it was, and the combo is put back.
    auto apply = [this, identifier] {
        for (const Language &language : m_languages)
            if (language.identifier == identifier)
                m_notifier.setLanguage(language);
        selectLanguageItem();
    };
    if (!m_notifier.hasAnyChange()) {
        apply();
        return;
    }
    // The page may be destroyed while the question is open; apply uses the bare page pointer, so
    // it is called only after this one has been checked.
    QPointer<ProductTranslationPage> self(this);
    confirmDiscard(tx("Changing language will discard the translations you typed. Continue?",
                      "Changer de langue abandonnera les traductions saisies. Continuer ?"))
        .then(this, [self, apply](bool go) {
            if (!self)
                return;
            if (go)
                apply();
            else
                self->selectLanguageItem();
        });
}

void ProductTranslationPage::onSave()
{
    // One save at a time: a second call before the answer would send the same entries again.
    if (m_saving)
        return;
    // Taken now because the user may switch tabs before the answer, which must clear the entries
    // of the tab that was sent.
    const std::optional<QString> list = currentListIdentifier();
    m_saving = true;
    refreshHeader();
    QPointer<ProductTranslationPage> self(this);
    // Texts typed while the save runs stay pending: only what was sent is
    // cleared. True once every text sent is stored.
    auto finish = [self, list](std::optional<qint64> count,
                               const QList<ProductTranslationEntry> &products,
                               const QList<ValueItemTranslationEntry> &values) {
        if (!self)
            return false;
        // Reset whatever the answer, before the failure returns, or Save and the language choice
        // would stay disabled.
        self->m_saving = false;
        self->refreshHeader();
        // No count means the save was not accepted: nothing is cleared, and the texts can be sent
        // again.
        if (!count)
            return false;
        const qsizetype toStore = list ? translationsToStore(values) : products.size();
        if (!self->storedAllSent(*count, toStore)) {
            // Some texts may have been stored even so, hence the grids read their rows again
            // although no entry is cleared.
            self->m_notifier.requestReload();
            return false;
        }
        if (list)
            self->m_notifier.clearSentValueEntries(*list, values);
        else
            self->m_notifier.clearSentProductEntries(products);
        self->m_notifier.requestReload();
        DialogHelper::showNotification(self,
                                       tx("Success", "Succès"),
                                       ToastKind::success,
                                       QString::number(*count)
                                           + tx(" translation(s) saved.",
                                                " traduction(s) enregistrée(s)."));
        emit self->saved();
        return true;
    };
    // Leaving meanwhile waits for the answer: stored, the way out goes on
    // with what is still unsaved asked about; refused, it is told and the
    // page stays with the texts typed.
    if (list) {
        // The body is copied into the continuation, so finish compares and clears exactly what was
        // sent, whatever has been typed since.
        const ValueItemTranslationSave body = m_notifier.buildValueListSave(*list);
        TravellingWrites::holdUntilAnswered(
            this,
            ValueListService::saveTranslations(*list, body)
                .then(this, [self, finish, body](const ZavoResponseDTO<int> &envelope) {
                    if (!self)
                        return false;
                    const auto count = changeAnswer(envelope, self.data());
                    return finish(count ? std::optional<qint64>(*count) : std::nullopt,
                                  {},
                                  body.entries);
                }));
        return;
    }
    // The products take the same path with their own body; finish gets an empty value list, which
    // it does not look at when there is no list code.
    const ProductTranslationSave body = m_notifier.buildProductSave();
    TravellingWrites::holdUntilAnswered(
        this,
        ProductTranslationService::save(body).then(
            this, [self, finish, body](const ZavoResponseDTO<qint64> &envelope) {
                if (!self)
                    return false;
                const auto count = changeAnswer(envelope, self.data());
                return finish(count, body.entries, {});
            }));
}

// An entry whose texts are both empty removes the translation: the server
// does not count it among the translations it stored.
qsizetype ProductTranslationPage::translationsToStore(const QList<ValueItemTranslationEntry> &sent)
{
    // One text is enough to count: of the entries (name "Rouge"), (complements "x") and (both
    // empty), two are to be stored.
    return std::count_if(sent.cbegin(), sent.cend(), [](const ValueItemTranslationEntry &entry) {
        return !entry.name.isEmpty() || !entry.complements.isEmpty();
    });
}

// The server answers only how many translations it stored: fewer than sent
// cannot say which ones are missing, so every entry sent stays to be saved,
// and sending them again stores the same texts over those it did store.
bool ProductTranslationPage::storedAllSent(qint64 stored, qsizetype toStore)
{
    // With 5 to store and 3 stored, the message says 2 of the 5 are missing. When only removals
    // were sent, toStore is 0 and any count passes.
    if (stored >= toStore)
        return true;
    DialogHelper::showNotification(
        this,
        tx("Translations not saved", "Traductions non enregistrées"),
        ToastKind::error,
        tx("%1 of the %2 translations were not saved: they are still to be saved.",
           "%1 des %2 traductions n'ont pas été enregistrées : elles restent à enregistrer.")
            .arg(toStore - stored)
            .arg(toStore));
    return false;
}

QFuture<bool> ProductTranslationPage::confirmLeave()
{
    // A running save comes first. Once it is answered the whole check runs again, since it may
    // have failed or more texts may have been typed.
    if (m_writes->travelling())
        return m_writes->leaveOnceWritten([this] { return confirmLeave(); });
    // m_leaving is handed to popWhenAllowed by leave(); once it is set, the question is not asked
    // a second time.
    if (m_leaving || !m_notifier.hasAnyChange())
        return QtFuture::makeReadyFuture(true);
    return confirmDiscard(tx("Some translations have not been saved. Discard them?",
                             "Des traductions saisies n'ont pas été enregistrées. Les abandonner ?"));
}

void ProductTranslationPage::leave()
{
    popWhenAllowed(this, [this] { return confirmLeave(); }, &m_leaving);
}

void ProductTranslationPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        leave();
        // Accepted so that Escape does not travel on to the parent widget; the other keys go to
        // the base class.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_product_translation_page.cpp"
