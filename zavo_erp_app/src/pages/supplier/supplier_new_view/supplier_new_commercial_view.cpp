#include "pages/supplier/supplier_new_view/supplier_new_commercial_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "theme/components/zavo_shadow_container.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

SupplierNewCommercialView::SupplierNewCommercialView(SupplierNewChangeNotifier &notifier,
                                                     QWidget *parent)
    : SupplierNewStepView(notifier, parent)
{
    setObjectName(QStringLiteral("SupplierNewCommercialView"));
    const QString family = QStringLiteral("familyId");
    setKeyChains({{family, "@next", "@previous"},
                  {"subFamilyId", "@next", family},
                  {"groupId", "@next", family},
                  {"languageId", "@next", family}});

    auto *header = new QHBoxLayout;
    header->addWidget(addReadOnly("code", "Code", "Code"), 1);
    ZavoTextFormSelector *legalForm
        = addSelector("legalFormId", "Legal form", "Forme", ETypeList::legalForm, false, false);
    legalForm->setEnabledField(false);
    header->addWidget(legalForm, 1);
    header->addWidget(addReadOnly("companyName", "Social name", "Raison sociale"), 2);

    m_profile = new ZavoShadowContainer(this);
    auto *profile = new QWidget;
    auto *profileColumn = new QVBoxLayout(profile);
    profileColumn->setContentsMargins(0, 0, 0, 0);
    profileColumn->addWidget(
        addSelector(family, "Family", "Famille", ETypeList::supplierFamily, true, true));
    profileColumn->addWidget(addSelector("subFamilyId",
                                         "Subfamily",
                                         "Sous-famille",
                                         ETypeList::supplierSubFamily,
                                         false,
                                         true));
    profileColumn->addWidget(
        addSelector("groupId", "Group", "Groupe", ETypeList::supplierGroup, false, true));
    auto *line = new QFrame(profile);
    line->setFrameShape(QFrame::HLine);
    profileColumn->addWidget(line);
    profileColumn->addWidget(
        addSelector("languageId", "Language", "Langue", ETypeList::language, false, true));
    profileColumn->addStretch(1);
    m_profile->setContent(profile);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(this).sf(12)));
    column->addLayout(header);
    column->addWidget(m_profile);
    column->addStretch(1);

    initFormViewPage(&notifier);
    retranslate();
    QTimer::singleShot(0, this, [this] { validateGranularly(); });
}

void SupplierNewCommercialView::retranslate()
{
    SupplierNewStepView::retranslate();
    if (m_profile)
        m_profile->setTitle(tx("Commercial profile", "Profil commercial"));
}

} // namespace zavo

#include "moc_supplier_new_commercial_view.cpp"
