#include "pages/customer/customer_detail_view/customer_miscellaneous_view.h"

#include "components/small/zavo_switch.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "pages/partner/partner_print_copies.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

namespace {

struct MiscFlag
{
    const char *path;
    const char *english;
    const char *french;
};

const MiscFlag kMiscFlags[] = {
    {"billingDirect", "Facturation directe", "Facturation directe"},
    {"regroupDeliveryNoteInInvoice", "Regrouper BL dans facture", "Regrouper BL dans facture"},
    {"printTraceabilityLabel", "Print label", "Imprimer étiquette"},
    {"printAccompanyingDocument",
     "Print accompanying document",
     "Imprimer document d'accompagnement"},
};

const char *const kCopiesPaths[]
    = {"printCopiesDeliveryNote", "printCopiesOrder", "printCopiesQuote", "printCopiesInvoice"};
const char *const kCopiesLabels[] = {"Bon de livraison", "Commande", "Devis", "Facture"};

} // namespace

std::optional<qint64> CustomerMiscellaneousView::copiesValue(const QString &text)
{
    return partner_print_copies::valueOf(text);
}

CustomerMiscellaneousView::CustomerMiscellaneousView(CustomerDetailChangeNotifier &notifier,
                                                     QWidget *parent)
    : CustomerSheetTab(notifier, parent)
{
    setObjectName(QStringLiteral("CustomerMiscellaneousView"));
    const Scale scale = Scale::of(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(int(scale.sh(10)));

    m_figured = new ZavoSwitch(QString(), false, [this](bool on) {
        valueOnChange(FormValue(on), QStringLiteral("isDnFigured"));
    });
    m_figured->setObjectName(QStringLiteral("isDnFigured"));
    auto *figuredRow = new QHBoxLayout;
    figuredRow->addWidget(new QLabel(QStringLiteral("BL chiffré")));
    figuredRow->addWidget(m_figured);
    figuredRow->addStretch(1);
    column->addLayout(figuredRow);

    for (const MiscFlag &flag : kMiscFlags) {
        const QString path = QString::fromLatin1(flag.path);
        auto *box = new ZavoCheckbox(tx(flag.english, flag.french), false, content);
        box->setObjectName(path);
        connect(box, &ZavoCheckbox::toggled, this, [this, path](bool checked) {
            valueOnChange(FormValue(checked), path);
        });
        m_flags.insert(path, box);
        column->addWidget(box);
    }

    auto *copiesTitle = new QLabel(QStringLiteral("Nombre de copies par défaut à l'impression"));
    copiesTitle->setFont(ZavoTheme::font(TextStyle::titleSmall, scale, QFont::Bold));
    column->addWidget(copiesTitle);
    column->addWidget(
        new QLabel(QStringLiteral("Laisser vide pour utiliser le paramètre général de vente.")));
    auto *copiesRow = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        const QString path = QString::fromLatin1(kCopiesPaths[i]);
        ZavoTextForm *field
            = partner_print_copies::field(content, QString::fromUtf8(kCopiesLabels[i]), path, *this);
        controllers.insert(path, field->lineEdit());
        copiesRow->addWidget(field);
    }
    column->addLayout(copiesRow);
    column->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(section(QStringLiteral("Divers"), content));
    initFormViewPage(&m_notifier);
}

void CustomerMiscellaneousView::updateControllersValue()
{
    const Customer *current = customer();
    if (!current)
        return;
    m_figured->setValue(current->isDnFigured);
    m_figured->setLabel(current->isDnFigured ? tx("Yes", "Oui") : tx("No", "Non"));
    const bool values[] = {current->billingDirect,
                           current->regroupDeliveryNoteInInvoice,
                           current->printTraceabilityLabel,
                           current->printAccompanyingDocument};
    int i = 0;
    for (const MiscFlag &flag : kMiscFlags)
        m_flags.value(QString::fromLatin1(flag.path))->setValue(values[i++]);
}

} // namespace zavo

#include "moc_customer_miscellaneous_view.cpp"
