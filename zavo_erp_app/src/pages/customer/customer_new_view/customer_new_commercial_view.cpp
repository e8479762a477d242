#include "pages/customer/customer_new_view/customer_new_commercial_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "theme/components/zavo_shadow_container.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

CustomerNewCommercialView::CustomerNewCommercialView(CustomerNewChangeNotifier &notifier,
                                                     QWidget *parent)
    : CustomerNewStepView(notifier, parent)
{
    setObjectName(QStringLiteral("CustomerNewCommercialView"));
    const QString family = QStringLiteral("familyId");
    setKeyChains({{family, "@next", "@previous"},
                  {"subFamilyId", "@next", family},
                  {"groupId", "@next", family},
                  {"languageId", "@next", family},
                  {"tariffId", "@next", family},
                  {"representativeId", "@next", family},
                  {"commercialNotes", "@next", family},
                  {"preparationInstructions", "", ""}});

    const int gap = int(Scale::of(this).sf(12));
    auto *header = new QHBoxLayout;
    header->addWidget(addReadOnly("code", "Code", "Code"));
    ZavoTextFormSelector *legalForm
        = addSelector("legalFormId", "Legal form", "Forme", ETypeList::legalForm, false, false);
    legalForm->setEnabledField(false);
    header->addWidget(legalForm);
    header->addWidget(addReadOnly("commercialName", "Commercial name", "Raison commerciale"));
    header->addWidget(addReadOnly("companyName", "Social name", "Raison sociale"));

    m_profile = new ZavoShadowContainer(this);
    auto *profile = new QWidget;
    auto *profileColumn = new QVBoxLayout(profile);
    profileColumn->setContentsMargins(0, 0, 0, 0);
    profileColumn->addWidget(
        addSelector(family, "Family", "Famille", ETypeList::customerFamily, true, true));
    profileColumn->addWidget(addSelector("subFamilyId",
                                         "Subfamily",
                                         "Sous-famille",
                                         ETypeList::customerSubFamily,
                                         false,
                                         true));
    profileColumn->addWidget(
        addSelector("groupId", "Group", "Groupe", ETypeList::customerGroup, false, true));
    auto *line = new QFrame(profile);
    line->setFrameShape(QFrame::HLine);
    profileColumn->addWidget(line);
    profileColumn->addWidget(
        addSelector("languageId", "Language", "Langue", ETypeList::language, false, true));
    profileColumn->addWidget(
        addSelector("tariffId", "Main rate", "Tarif principal", ETypeList::tariff, false, false));
    profileColumn->addWidget(addSelector("representativeId",
                                         "Representative",
                                         "Représentant",
                                         ETypeList::customerRepresentative,
                                         false,
                                         false));
    profileColumn->addStretch(1);
    m_profile->setContent(profile);

    m_preparation = new ZavoShadowContainer(this);
    m_preparation->setContent(addNotes("preparationInstructions",
                                       "General preparation instruction",
                                       "Information(s) générale(s) de préparation",
                                       10,
                                       100,
                                       false));

    auto *blocks = new QHBoxLayout;
    blocks->setSpacing(gap);
    blocks->addWidget(m_profile, 1);
    blocks->addWidget(m_preparation, 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    column->addLayout(header);
    column->addLayout(blocks);
    column->addWidget(addNotes("commercialNotes",
                               "Commercial notes",
                               "Remarque(s) commerciale(s)",
                               3,
                               std::nullopt,
                               true));
    // The customer's files are attached on the customer sheet once it exists.
    m_files = new QLabel(this);
    m_files->setObjectName(QStringLiteral("customerNewFilesHint"));
    m_files->setWordWrap(true);
    column->addWidget(m_files);
    column->addStretch(1);

    initFormViewPage(&notifier);
    retranslate();
    QTimer::singleShot(0, this, [this] { validateGranularly(); });
}

void CustomerNewCommercialView::retranslate()
{
    CustomerNewStepView::retranslate();
    if (m_profile)
        m_profile->setTitle(tx("Commercial profile", "Profil commercial"));
    if (m_preparation)
        m_preparation->setTitle(tx("Preparation", "Préparation"));
    if (m_files)
        m_files->setText(
            tx("Customer files: attach them in the customer sheet's Documents tab.",
               "Documents client : joignez-les dans l'onglet Documents de la fiche client."));
}

} // namespace zavo

#include "moc_customer_new_commercial_view.cpp"
