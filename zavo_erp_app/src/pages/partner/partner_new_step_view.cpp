/*
 * Supplies the later wizard steps with a read-only identity row and a commercial profile block.
 * Fields are made by the base step's helpers under string names such as "familyId", and the key
 * chains and focus targets refer to fields by those same names, so a renamed field must change in
 * all of them. addProfile() also sets the focus targets and creates the container that
 * retranslate() gives its title.
 */
#include "pages/partner/partner_new_step_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "l10n/tx.h"
#include "theme/components/zavo_shadow_container.h"

#include <QFrame>
#include <QVBoxLayout>

namespace zavo {

PartnerNewStepView::PartnerNewStepView(FormChangeNotifierBase &notifier,
                                       QString namePrefix,
                                       QWidget *parent)
    : WizardStepView(notifier, std::move(namePrefix), parent)
{}

void PartnerNewStepView::setMandatoryFields(QString first, QString last)
{
    m_firstMandatory = std::move(first);
    m_lastMandatory = std::move(last);
}

void PartnerNewStepView::addIdentity(QBoxLayout *row,
                                     bool withCommercialName,
                                     const QList<int> &stretches)
{
    QList<QWidget *> fields{addReadOnly("code", "Code", "Code")};
    ZavoTextFormSelector *legalForm
        = addSelector("legalFormId", "Legal form", "Forme", ETypeList::legalForm, false, false);
    // A selector is editable unless disabled, so this keeps the legal form as read-only as its
    // neighbours.
    legalForm->setEnabledField(false);
    fields.append(legalForm);
    if (withCommercialName)
        fields.append(addReadOnly("commercialName", "Commercial name", "Raison commerciale"));
    fields.append(addReadOnly("companyName", "Social name", "Raison sociale"));
    // Stretches go by position, so asking for the commercial name shifts the social name from
    // index 2 to 3. Missing entries count as 0: {1, 2} over three fields gives 1, 2, 0.
    for (qsizetype i = 0; i < fields.size(); ++i)
        row->addWidget(fields[i], i < stretches.size() ? stretches[i] : 0);
}

QList<WizardStepView::KeyChain> PartnerNewStepView::profileKeyChains()
{
    const QString family = QStringLiteral("familyId");
    // Escape returns to the family from the other three fields, not to the field just before.
    return {{family, "@next", "@previous"},
            {"subFamilyId", "@next", family},
            {"groupId", "@next", family},
            {"languageId", "@next", family}};
}

QVBoxLayout *PartnerNewStepView::addProfile(ETypeList family, ETypeList subFamily, ETypeList group)
{
    // This overwrites earlier targets, so a step that wants others must call setMandatoryFields()
    // after addProfile().
    setMandatoryFields(QStringLiteral("familyId"), QStringLiteral("familyId"));
    m_profile = new ZavoShadowContainer(this);
    auto *profile = new QWidget;
    auto *column = new QVBoxLayout(profile);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(addSelector("familyId", "Family", "Famille", family, true, true));
    column->addWidget(
        addSelector("subFamilyId", "Subfamily", "Sous-famille", subFamily, false, true));
    column->addWidget(addSelector("groupId", "Group", "Groupe", group, false, true));
    auto *line = new QFrame(profile);
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);
    column->addWidget(
        addSelector("languageId", "Language", "Langue", ETypeList::language, false, true));
    m_profile->setContent(profile);
    // The column belongs to the profile widget, so fields added by the caller land under the
    // language.
    return column;
}

void PartnerNewStepView::retranslate()
{
    WizardStepView::retranslate();
    // Null on a step that has not called addProfile().
    if (m_profile)
        m_profile->setTitle(tx("Commercial profile", "Profil commercial"));
}

} // namespace zavo
