/*
 * Edits the texts of the customs module: it fetches the stored record, lays its eight optional
 * texts out as fields on two cards, and copies the fields back into the record on save. A table of
 * pointers to members drives both directions, so index i names the same parameter in
 * kCustomsFields, in m_fields and in the layout pairs. The order is load(), buildForm(), then
 * save(), and a read that yields no module closes the dialog before any form exists. Sending, the
 * success notice and the closing are left to the base frame.
 */
#include "pages/module/module_customs_view.h"

#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "l10n/tx.h"
#include "pages/module/module_texts.h"
#include "services/module/module_service.h"
#include "theme/components/zavo_card.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace zavo {

namespace {

using CustomsText = std::optional<QString> CustomsParameter::*;

// Binds one text of CustomsParameter to its English and French wording, so that one loop can build
// all the fields and another can read them back.
struct CustomsField
{
    // This is a pointer to a member, not to a value. It is applied to m_module->parameters at the
    // time of use, which is why the table can be constant while the record arrives later.
    CustomsText member;
    const char *titleEn, *titleFr, *helpEn, *helpFr;
};

// In parameter order; the cards show them two by two.
const CustomsField kCustomsFields[] = {
    {&CustomsParameter::competentAuthority,
     "Competent Authority",
     "Autorité compétente",
     "Competent Authority for Customs Formalities.",
     "Autorité compétente pour les formalités dounière."},
    {&CustomsParameter::carrier,
     "Carrier",
     "Transporteur",
     "Carrier for Customs Formalities.",
     "Transporteur pour les formalités dounière."},
    {&CustomsParameter::signatoryName,
     "Signatory Name",
     "Nom du signataire",
     "Name of the signatory for customs formalities.",
     "Nom du signataire pour les formalités dounière."},
    {&CustomsParameter::signatoryCompanyName,
     "Signatory Company",
     "Société du signataire",
     "Signatory Company for Customs Formalities customs.",
     "Société du signataire pour les formalités dounière."},
    {&CustomsParameter::signatoryPhone,
     "Signatory's phone number",
     "Téléphone du signataire",
     "Signatory's phone number for customs formalities.",
     "Téléphone du signataire pour les formalités dounière."},
    {&CustomsParameter::signatoryPlace,
     "Signatory's location",
     "Lieu du signataire",
     "Signatory's location for customs formalities.",
     "Lieu du signataire pour les formalités dounière."},
    {&CustomsParameter::exciseNumber,
     "Excise number",
     "Numéro d'accise",
     "Excise number for customs formalities.",
     "Numéro d'accise pour les formalités dounière."},
    {&CustomsParameter::exciseGuarantee,
     "Excise bond",
     "Cautionnement accises",
     "Excise bond for customs formalities customs officer.",
     "Cautionnement accises pour les formalités dounière."},
};

// Where each field sits: card 1 rows of (name, phone), (company, place).
constexpr int kCustomsLayout[][2] = {{0, 1}, {2, 4}, {3, 5}};

} // namespace

// The view starts on the base frame's loader and holds no field until the answer is in.
ModuleCustomsView::ModuleCustomsView(QWidget *parent)
    : ModuleSettingsFrame(QStringLiteral("ModuleCustomsView"), parent)
{
    // A zero timer runs load() on the next pass of the event loop, when the constructor has
    // returned and the caller has been able to put the view in its dialog, the one load() may have
    // to close. With `this` as context, nothing runs if the view is destroyed first.
    QTimer::singleShot(0, this, &ModuleCustomsView::load);
}

void ModuleCustomsView::load()
{
    // Passing `this` to then() runs the continuation in the view's thread and drops it when the
    // view is gone, so the captured pointer stays valid.
    ModuleService::getCustomsModule()
        .then(this, [this](const ZavoResponseDTO<CustomsModule> &envelope) {
            m_module = ApiHelpers::readResponse(envelope, this, false, true).result();
            if (!m_module)
                return closeDialog();
            buildForm();
        });
}

void ModuleCustomsView::buildForm()
{
    const Scale scale = Scale::of(this);
    auto *form = new QWidget(this);
    keepModuleSize(form, 1100, 620);
    auto *row = new QHBoxLayout(form);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(scale.sw(16)));
    row->addWidget(illustration(KitIcon::link, form), 1);
    auto *right = new QVBoxLayout;
    row->addLayout(right, 3);

    // The fields are made in table order before any card is laid out, because the cards take them
    // in another order (0, 1, 2, 4, 3, 5) and save() pairs m_fields[i] with kCustomsFields[i].
    for (const CustomsField &field : kCustomsFields) {
        auto *edit = new ZavoTextForm(QString(), form);
        edit->setObjectName(QStringLiteral("customsField"));
        edit->setPlaceholder(tx("Enter value", "Saisir une valeur"));
        edit->setApplyValidators(false);
        // A text the record doesn't have shows as an empty field.
        edit->setText((m_module->parameters.*(field.member)).value_or(QString()));
        m_fields << edit;
    }
    // Puts title, help line and field of one parameter under each other. The field was created
    // under the form and moves here to the card's content widget.
    auto fieldBlock = [&](int index, QWidget *parent) {
        const CustomsField &field = kCustomsFields[index];
        auto *block = new QVBoxLayout;
        block->addWidget(moduleBlockTitle(tx(field.titleEn, field.titleFr), parent));
        block->addWidget(moduleHelpLine(tx(field.helpEn, field.helpFr), parent));
        m_fields[index]->setParent(parent);
        block->addWidget(m_fields[index]);
        return block;
    };
    auto card = [&](const QString &title, const QList<std::array<int, 2>> &rows) {
        auto *content = new QWidget;
        auto *grid = new QGridLayout(content);
        grid->setHorizontalSpacing(int(scale.sw(16)));
        grid->addWidget(moduleBlockTitle(title, content), 0, 0, 1, 2);
        // Grid row 0 holds the title across both columns, so pair r goes to row r + 1. The pair
        // {2, 4} is r = 1: signatory name at row 2, column 0, and phone at row 2, column 1.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 2; ++c)
                grid->addLayout(fieldBlock(rows[r][c], content), r + 1, c);
        auto *zavoCard = new ZavoCard(content, form);
        zavoCard->setShadowStyle(BoxShadowStyleEnum::style1);
        return zavoCard;
    };
    QList<std::array<int, 2>> formalities;
    for (const auto &pair : kCustomsLayout)
        formalities << std::array<int, 2>{pair[0], pair[1]};
    right->addWidget(card(tx("Customs Formalities", "Formalités dounière"), formalities));
    // 6 and 7 are positions in kCustomsFields, as in kCustomsLayout; reordering the table means
    // changing both places.
    right->addWidget(card(tx("Excise", "Accise"), {{6, 7}}));
    right->addStretch(1);
    auto *divider = new QFrame(form);
    divider->setFrameShape(QFrame::HLine);
    right->addWidget(divider);
    right->addLayout(buttonRow(form));
    showForm(form);
}

void ModuleCustomsView::save()
{
    if (!m_module)
        return;
    // Each text is stored as a present value, so a field left blank turns an absent text into an
    // empty string.
    for (int i = 0; i < m_fields.size(); ++i)
        m_module->parameters.*(kCustomsFields[i].member) = m_fields[i]->text();
    sendSettings(ModuleService::updateCustomsModule(m_module->parameters), m_module->code);
}

} // namespace zavo

#include "moc_module_customs_view.cpp"
