/*
 * Lets the user edit the two legal notices of the company record and writes the whole record back.
 * A queued read calls load(), whose answer fills the fields in onLoaded(); onSave() sends a copy
 * of the record with the edited notices, and onSaved() then queues a new read or keeps what was
 * typed meanwhile. m_loading bars a second save while a request runs, and m_record is both the
 * base of the next save and what the fields are compared with. refresh() derives the visible page
 * and the Save button from these, so it has to follow a change of either.
 */
#include "pages/settings/company_and_documents/document_settings_view.h"

#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/company_and_documents/settings_error_panel.h"
#include "services/company/company_service.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zavo {

// The panel goes into the stack first and the card's page second, the positions 0 and 1 that
// refresh() picks by number. refresh() also uses the Save button and, once there is a record, both
// fields, so it can run only after buildCard().
DocumentSettingsView::DocumentSettingsView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DocumentSettingsView"));
    const Scale scale = Scale::of(parent);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(scale.sw(16)), int(scale.sh(16)), int(scale.sw(16)),
                               int(scale.sh(16)));
    m_stack = new QStackedWidget(this);
    m_errorPanel = new SettingsErrorPanel(m_stack);
    connect(m_errorPanel, &SettingsErrorPanel::refreshRequested, this, [this] {
        m_queuedLoad.queue(this, [this] { load(); });
    });
    m_stack->addWidget(m_errorPanel);
    auto *page = new QWidget(m_stack);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildCard());
    column->addStretch(1);
    m_stack->addWidget(page);
    layout->addWidget(m_stack);
    refresh();
    m_queuedLoad.queue(this, [this] { load(); });
}

QWidget *DocumentSettingsView::buildCard()
{
    auto *content = new QWidget(this);
    const Scale scale = Scale::of(this);
    auto *column = new QVBoxLayout(content);
    column->setSpacing(int(scale.sh(12)));
    auto *header = new QHBoxLayout;
    auto *title = new QLabel(content);
    title->setObjectName(QStringLiteral("documentSettingsTitle"));
    title->setFont(ZavoTheme::font(TextStyle::titleLarge, scale));
    followLanguage(title, [title] { title->setText(tx("Documents settings", "Paramètres des documents")); });
    header->addWidget(title, 1);
    m_save = new ZavoElevatedButton(QString(), content);
    m_save->setObjectName(QStringLiteral("documentSettingsSave"));
    m_save->setIcon(kitIcon(KitIcon::save, Qt::white));
    followLanguage(m_save, [this] { m_save->setText(tx("Save", "Sauvegarder")); });
    connect(m_save, &QAbstractButton::clicked, this, &DocumentSettingsView::onSave);
    header->addWidget(m_save);
    column->addLayout(header);
    auto *notices = new QHBoxLayout;
    notices->setSpacing(int(scale.sw(16)));
    // The number carries its leading space for the label and loses it in the object name: " 1"
    // gives "Legal notice 1" and "legalNotice1".
    notices->addWidget(noticeColumn(m_notice1, " 1", content), 1);
    notices->addWidget(noticeColumn(m_notice2, " 2", content), 1);
    column->addLayout(notices);
    auto *card = new ZavoCard(content, this);
    card->setShadowStyle(BoxShadowStyleEnum::style1);
    return card;
}

// Five lines high; Enter breaks the line. Leaving the field counts its text.
QWidget *DocumentSettingsView::noticeColumn(QPlainTextEdit *&field, const char *number, QWidget *parent)
{
    // The member is set through the reference before the event filter is installed, since
    // eventFilter() recognises a field by comparing it with that member.
    field = new QPlainTextEdit(parent);
    field->setObjectName(QStringLiteral("legalNotice") + QString::fromLatin1(number).trimmed());
    // Tab leaves the field instead of entering a tab character, and so also brings the FocusOut
    // that recounts the text.
    field->setTabChangesFocus(true);
    const QFontMetrics metrics(field->font());
    // With a line spacing of 16 and a scaled extra of 24, this gives 16 * 5 + 24 = 104 pixels.
    field->setFixedHeight(metrics.lineSpacing() * 5 + int(Scale::of(parent).sh(24)));
    field->installEventFilter(this);
    auto *label = new QLabel(parent);
    // The lambda keeps the pointer and not the characters, so number has to outlive the label, as
    // the literals passed by buildCard() do.
    followLanguage(label, [label, number] {
        label->setText(tx("Legal notice", "Mention légale") + QString::fromLatin1(number));
    });
    auto *wrapper = new TextFieldLabelWrapper(label, field, parent);
    return wrapper;
}

bool DocumentSettingsView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == m_notice1 || watched == m_notice2))
        refresh();
    return QWidget::eventFilter(watched, event);
}

// An absent notice differs from every text, the empty one included.
bool DocumentSettingsView::hasChanged() const
{
    if (!m_record)
        return false;
    // A record read without a first notice shows an empty field yet counts as changed: Save can be
    // pressed at once, and sends an empty text where there was none.
    const auto differs = [](const QPlainTextEdit *field, const std::optional<QString> &notice) {
        return !notice || field->toPlainText() != *notice;
    };
    return differs(m_notice1, m_record->legalNotice1) || differs(m_notice2, m_record->legalNotice2);
}

void DocumentSettingsView::load()
{
    m_loading = true;
    ++m_loads;
    refresh();
    CompanyService::get().then(this, [this](const ZavoResponseDTO<CompanyInfo> &envelope) {
        onLoaded(envelope);
    });
}

void DocumentSettingsView::onLoaded(const ZavoResponseDTO<CompanyInfo> &envelope)
{
    ApiHelpers::readResponse(envelope, this, false, true);
    // After a failure an earlier record and the texts in the fields stay as they were, so
    // refresh() goes on showing the card; the message is seen only while there is no record.
    if (envelope.error) {
        m_errorText = envelope.getErrorMessage();
    } else if (!envelope.response) {
        m_errorText = tx("Please configure company informations before accessing this part.",
                         "Veuillez configurer le dossier avant d'accéder à cette partie.");
    } else {
        m_record = envelope.response;
        m_notice1->setPlainText(m_record->legalNotice1.value_or(QString()));
        m_notice2->setPlainText(m_record->legalNotice2.value_or(QString()));
    }
    // Cleared once the fields are filled and before refresh(), which would otherwise leave Save
    // off.
    m_loading = false;
    refresh();
    emit loaded();
}

// Save waits for its answer before it can be pressed again, so a double
// click never sends the record twice.
void DocumentSettingsView::refresh()
{
    m_errorPanel->setText(m_errorText);
    m_stack->setCurrentIndex(m_record ? 1 : 0);
    m_save->setEnabled(!m_loading && hasChanged());
}

void DocumentSettingsView::onSave()
{
    if (!m_record || m_loading)
        return;
    m_loading = true;
    refresh();
    CompanyInfoUpdate body = CompanyInfoUpdate::fromCompanyInfo(*m_record);
    body.legalNotice1 = m_notice1->toPlainText();
    body.legalNotice2 = m_notice2->toPlainText();
    // The fields stay open to typing while the request runs; this copy lets onSaved() tell a later
    // edit from what was sent.
    m_sentNotices = {*body.legalNotice1, *body.legalNotice2};
    // Leaving the tab or the page meanwhile waits, so that a refusal is told.
    const auto answered = CompanyService::update(body).then(
        this, [this](const ZavoResponseDTO<CompanyInfo> &envelope) { onSaved(envelope); });
    SettingProvider::holdOnPageOf(this, answered);
}

// A failed save keeps the texts for another try.
void DocumentSettingsView::onSaved(const ZavoResponseDTO<CompanyInfo> &envelope)
{
    const bool succeeded = changeMade(envelope, this);
    const std::optional<CompanyInfo> &stored = envelope.response;
    m_loading = false;
    refresh();
    emit saved(succeeded);
    if (!succeeded)
        return;
    DialogHelper::showNotification(this,
                                   tx("Success", "Succès"),
                                   ToastKind::success,
                                   tx("Document save success.", "Document sauvegardé avec succès."));
    // Reading the record again would put it over a notice typed while the
    // save ran: that stays, compared with the record saved, to be saved next.
    if (std::pair(m_notice1->toPlainText(), m_notice2->toPlainText()) != m_sentNotices) {
        // Say "A" and "B" were sent and "C" was typed over "A" since: the pairs differ, the stored
        // record becomes the new base, and "C" stays in its field with Save enabled, as it differs
        // from the "A" now stored.
        m_record = stored;
        refresh();
        return;
    }
    m_queuedLoad.queue(this, [this] { load(); });
}

} // namespace zavo

#include "moc_document_settings_view.cpp"
