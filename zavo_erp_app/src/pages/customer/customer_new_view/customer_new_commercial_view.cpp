/*
 * Assembles the last step's form in its constructor: the identity row, the profile and preparation
 * blocks side by side, then the notes and a hint about files. The inherited step view supplies the
 * field builders and the link to the notifier. Once the layout is complete, the form is
 * initialized, its titles are set and a first validation is queued.
 */
#include "pages/customer/customer_new_view/customer_new_commercial_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "theme/components/zavo_shadow_container.h"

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
    // The profile's own chains come from the base and are extended here. Tariff, representative
    // and commercial notes each lead forward out of the step and back to familyId, not to the
    // field just above.
    setKeyChains(profileKeyChains()
                 + QList<KeyChain>{{"tariffId", "@next", family},
                                   {"representativeId", "@next", family},
                                   {"commercialNotes", "@next", family},
                                   {"preparationInstructions", "", ""}});

    const int gap = int(Scale::of(this).sf(12));
    auto *header = new QHBoxLayout;
    addIdentity(header, true);

    // addProfile() returns the block's own column, so the tariff and the representative are
    // appended below the fields it has already placed.
    QVBoxLayout *profile = addProfile(ETypeList::customerFamily,
                                      ETypeList::customerSubFamily,
                                      ETypeList::customerGroup);
    profile->addWidget(
        addSelector("tariffId", "Main rate", "Tarif principal", ETypeList::tariff, false, false));
    profile->addWidget(addSelector("representativeId",
                                   "Representative",
                                   "Représentant",
                                   ETypeList::customerRepresentative,
                                   false,
                                   false));
    profile->addStretch(1);

    m_preparation = new ZavoShadowContainer(this);
    m_preparation->setContent(addNotes("preparationInstructions",
                                       "General preparation instruction",
                                       "Information(s) générale(s) de préparation",
                                       10,
                                       100,
                                       false));

    auto *blocks = new QHBoxLayout;
    blocks->setSpacing(gap);
    blocks->addWidget(profilePart(), 1);
    blocks->addWidget(m_preparation, 1);

    // This is the view's own layout. The header and the blocks are built without a parent, and
    // addLayout() makes this column their owner.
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
    // Gives the preparation block and the file hint their first text, so both must exist by now.
    // The base constructor could not do it, as a virtual call made there does not reach this
    // class's override.
    retranslate();
    // A zero delay runs the validation when control returns to the event loop, after the
    // constructor has finished. With this as the context object, the call is dropped if the view
    // is destroyed first.
    QTimer::singleShot(0, this, [this] { validateGranularly(); });
}

void CustomerNewCommercialView::retranslate()
{
    // The base translates its part first; the tests below skip widgets that are not built yet.
    CustomerNewStepView::retranslate();
    if (m_preparation)
        m_preparation->setTitle(tx("Preparation", "Préparation"));
    if (m_files)
        m_files->setText(
            tx("Customer files: attach them in the customer sheet's Documents tab.",
               "Documents client : joignez-les dans l'onglet Documents de la fiche client."));
}

} // namespace zavo

#include "moc_customer_new_commercial_view.cpp"
