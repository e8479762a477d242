/*
 * Edits a single setting, the analytic centre code, and keeps it to characters of plain ASCII
 * while it is typed. The formatter filters the text and moves the caret to match; the view fetches
 * the module, builds the field around the stored code and sends the trimmed text back. When the
 * server has accepted it, the module it returns is also put in the application's module provider,
 * so the rest of the application sees the new code without another read.
 */
#include "pages/module/module_quadra_view.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/module/module_texts.h"
#include "services/module/module_service.h"
#include "theme/components/zavo_card.h"

#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Works on one UTF-16 unit at a time. 'é' (0xE9) and a tab (0x09) fail; a character outside the
// basic plane is two surrogates, both above 0x7E, so it goes entirely.
bool isPrintableAscii(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
}

// The caret offset once the refused characters before it are gone.
int printableOffset(const QString &text, int offset)
{
    // A negative offset marks no selection and is passed on as it is, since counting would turn it
    // into a real position 0.
    if (offset < 0)
        return offset;
    // Counts the kept characters before the offset. For "aéb" with the caret at 2, 'a' counts and
    // 'é' does not, so the caret lands at 1 in "ab". An offset past the end stops at the text's
    // length.
    int kept = 0;
    for (int i = 0; i < offset && i < text.size(); ++i)
        kept += isPrintableAscii(text[i]) ? 1 : 0;
    return kept;
}

} // namespace

// The old value is ignored: the result depends on the new text alone, so a paste with accents
// loses those letters instead of being refused whole.
ZavoTextEditValue PrintableAsciiFormatter::formatEditUpdate(const ZavoTextEditValue &,
                                                            const ZavoTextEditValue &newValue) const
{
    ZavoTextEditValue result;
    for (const QChar c : newValue.text)
        if (isPrintableAscii(c))
            result.text += c;
    // The offsets refer to the unfiltered text and must be counted there; both ends are mapped, so
    // a selected range survives.
    result.selectionBase = printableOffset(newValue.text, newValue.selectionBase);
    result.selectionExtent = printableOffset(newValue.text, newValue.selectionExtent);
    return result;
}

ModuleQuadraView::ModuleQuadraView(AppContext &context, QWidget *parent)
    : ModuleSettingsFrame(QStringLiteral("ModuleQuadraView"), parent)
    , m_context(context)
{
    // The load waits for the event loop, as closeDialog() on a failed read needs the view to be
    // inside its dialog.
    QTimer::singleShot(0, this, &ModuleQuadraView::load);
}

void ModuleQuadraView::load()
{
    ModuleService::getQuadraModule()
        .then(this, [this](const ZavoResponseDTO<QuadraModule> &envelope) {
            m_module = ApiHelpers::readResponse(envelope, this, false, true).result();
            // Without a module there is nothing to fill the form with, and save() would have no
            // record to write to.
            if (!m_module)
                return closeDialog();
            buildForm();
        });
}

void ModuleQuadraView::buildForm()
{
    auto *form = new QWidget(this);
    keepModuleSize(form, 700, 280);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *block = new QVBoxLayout(content);
    block->addWidget(moduleBlockTitle(tx("Analytic centre", "Centre analytique"), content));
    block->addWidget(moduleHelpLine(tx("Centre code written on the analytic lines of the Quadra "
                                       "export (10 characters max, no accents).",
                                       "Code centre écrit sur les lignes analytiques de l'export "
                                       "Quadra (10 caractères max, sans accents)."),
                                    content));
    m_field = new ZavoTextForm(QString(), content);
    m_field->setObjectName(QStringLiteral("quadraAnalyticCenter"));
    m_field->setPlaceholder(tx("Enter value", "Saisir une valeur"));
    m_field->setApplyValidators(false);
    m_field->setMaxLength(kAnalyticCenterLength);
    m_field->setFormatters({std::make_shared<PrintableAsciiFormatter>()});
    m_field->setText(m_module->parameters.analyticCenter.value_or(QString()));
    block->addWidget(m_field);
    auto *card = new ZavoCard(content, form);
    card->setShadowStyle(BoxShadowStyleEnum::style1);
    column->addWidget(card);
    column->addStretch(1);
    column->addLayout(buttonRow(form));
    showForm(form);
}

void ModuleQuadraView::save()
{
    if (!m_module)
        return;
    // Outer blanks are dropped, so " AB " is sent as "AB". A blank field is sent as an empty
    // string, not as an absent code.
    m_module->parameters.analyticCenter = m_field->text().trimmed();
    // The module type is written out because it cannot be deduced from a lambda passed where a
    // std::function is expected.
    sendSettings<QuadraModule>(ModuleService::updateQuadraModule(m_module->parameters),
                               m_module->code,
                               [this](const QuadraModule &saved) {
                                   // The provider takes the server's module, not the typed one,
                                   // and only after the change was accepted.
                                   m_context.modules().setQuadraModule(saved);
                               });
}

} // namespace zavo

#include "moc_module_quadra_view.cpp"
