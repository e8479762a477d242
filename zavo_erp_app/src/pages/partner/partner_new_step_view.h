#pragma once

// The later steps of the customer and supplier creation wizards: the record's
// identity shown read-only at their top, the commercial profile part, and the
// fields the wizard's buttons focus.
#include "models/value_list/e_type_list.h"
#include "pages/common/wizard_step_view.h"

class QBoxLayout;
class QVBoxLayout;

namespace zavo {

class ZavoShadowContainer;

class PartnerNewStepView : public WizardStepView
{
public:
    void focusFirstMandatoryField() override { focusField(m_firstMandatory); }
    void focusLastMandatoryField() override { focusField(m_lastMandatory); }

protected:
    PartnerNewStepView(FormChangeNotifierBase &notifier, QString namePrefix, QWidget *parent);

    void setMandatoryFields(QString first, QString last);
    // Code, legal form, the commercial name when asked, and the social name,
    // each with its stretch in `row` when `stretches` gives them.
    void addIdentity(QBoxLayout *row, bool withCommercialName, const QList<int> &stretches = {});
    // The key chains of the profile's fields: Enter goes on, Escape back to the
    // family.
    static QList<KeyChain> profileKeyChains();
    // The "Commercial profile" part: family (required, the step's mandatory
    // field), sub-family and group of the domain's lists, a rule, then the
    // language; the column is given back for the domain's own fields.
    QVBoxLayout *addProfile(ETypeList family, ETypeList subFamily, ETypeList group);
    ZavoShadowContainer *profilePart() const { return m_profile; }
    void retranslate() override;

private:
    QString m_firstMandatory;
    QString m_lastMandatory;
    ZavoShadowContainer *m_profile = nullptr;
};

} // namespace zavo
