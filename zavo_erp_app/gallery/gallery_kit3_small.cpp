// Gallery page of the small components: stepper, drop-downs, avatar, switch,
// banners, tab header.
#include "components/dropdown/delivery_note_sort_selector.h"
#include "components/dropdown/filter_dropdown_button.h"
#include "components/small/avatar_widget.h"
#include "components/small/language_dropdown_widget.h"
#include "components/small/zavo_banners.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/small/zavo_switch.h"
#include "components/stepper/zavo_stepper.h"
#include "gallery_registry.h"
#include "helpers/widgets_helper.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace zavo;

namespace {

// The returned widget has no parent, so whoever takes it must place it. The layout is installed on
// it first, which makes the label and the edit its children as they are added. Only the caption
// depends on text; the address in the edit is the same for each call.
QWidget *form(const QString &text)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->addWidget(new QLabel(text));
    l->addWidget(new QLineEdit(QStringLiteral("12 quai de la Criée")));
    return w;
}

} // namespace

ZAVO_GALLERY_PAGE(kit3_small, "kit3-small")
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->setHorizontalSpacing(24);

    // Each step here has a different state. In this list and the vertical one, the first flag is
    // true for the steps up to the index passed to the stepper: steps 0 and 1 here with index 1,
    // step 0 alone there with index 0.
    QList<ZavoStep>
        steps{{QStringLiteral("Adresses"),
               form("Adresse de facturation"),
               ZavoStepState::complete,
               true,
               true},
              {QStringLiteral("Administratif"), form("SIRET"), ZavoStepState::editing, true, true},
              {QStringLiteral("Commercial"), form("Tarif"), ZavoStepState::error, false, true},
              {QStringLiteral("Validation"), form("Résumé"), ZavoStepState::disabled, false, true}};
    // Index 1 is the step whose state is editing, so the two must change together. The lambda
    // ignores both its arguments and supplies a plain text row in place of working navigation
    // buttons.
    auto *stepper = new ZavoStepper(
        steps,
        ZavoStepperType::horizontal,
        1,
        [](QWidget *, const ZavoControlsDetails &) {
            auto *row = new QWidget;
            auto *l = new QHBoxLayout(row);
            l->addStretch();
            l->addWidget(new QLabel(QStringLiteral("[ Précédent ]  [ Suivant ]")));
            return row;
        },
        24,
        page);
    stepper->setMinimumHeight(220);
    grid->addWidget(stepper, 0, 0, 1, 2);

    QList<ZavoStep> vertical{
        {QStringLiteral("Adresses"), form("Rue"), ZavoStepState::indexed, true, false},
        {QStringLiteral("Administratif"), form("TVA"), ZavoStepState::indexed, false, false},
        {QStringLiteral("Commercial"), form("Tarif"), ZavoStepState::indexed, false, false}};
    // Starts at row 1 and spans three rows and one column, beside the stack of smaller samples in
    // column 1. The empty argument stands where the horizontal stepper passed its row-building
    // lambda.
    grid->addWidget(new ZavoStepper(vertical, ZavoStepperType::vertical, 0, {}, 24, page),
                    1,
                    0,
                    3,
                    1);

    // This layout joins the grid near the end, so until then it has no widget to hand its items
    // to. That is why the widgets below name page as their parent themselves.
    auto *column = new QVBoxLayout;
    auto *dropdowns = new QHBoxLayout;
    dropdowns->addWidget(new FilterDropdownButton(1, {}, page));
    dropdowns->addWidget(new LanguageDropdownWidget(QLocale(QLocale::French, QLocale::France),
                                                    {},
                                                    LanguageDropdownWidget::defaultLanguages(),
                                                    page));
    // The trailing stretch factor of 1 gives this field the spare width of the row; the two before
    // it have factor 0.
    dropdowns->addWidget(new ZavoDropdownButtonFormField(QStringLiteral("État"),
                                                         {{0, QStringLiteral("Brouillon")},
                                                          {1, QStringLiteral("Validé")}},
                                                         1,
                                                         {},
                                                         page),
                         1);
    column->addLayout(dropdowns);

    DeliveryNoteSort sort;
    sort.levels[0] = DeliveryNoteSortLevel{DeliveryNoteSortCriterion::deliveryRound, true};
    sort.levels[1] = DeliveryNoteSortLevel{DeliveryNoteSortCriterion::customerCode, false};
    auto *selector = new DeliveryNoteSortSelector(sort, {}, std::nullopt, page);
    selector->setObjectName(QStringLiteral("sortSelector"));
    column->addWidget(selector);

    auto *avatars = new QHBoxLayout;
    // Lower case, four words and a double space: splitting on single spaces would yield an empty
    // piece between the first two words, which makes this a demanding input for initials.
    auto *a1 = new AvatarWidget(QStringLiteral("anne  bernard le goff"),
                                QSizeF(56, 56),
                                AvatarShape::circle,
                                page);
    a1->setBackgroundColor(QColor(0xFFEEEEEE));
    a1->setInitialsColor(QColor(0xFF476F95));
    auto *a2 = new AvatarWidget(std::nullopt, QSizeF(56, 56), AvatarShape::roundedRectangle, page);
    a2->setBackgroundColor(QColor(0xFF93C5FD));
    auto *a3 = new AvatarWidget(QStringLiteral("Marée Port"),
                                QSizeF(56, 56),
                                AvatarShape::diamond,
                                page);
    a3->setBackgroundColor(QColor(0xFFFDE68A));
    auto *a4 = new AvatarWidget(QStringLiteral("x"), QSizeF(56, 56), AvatarShape::circle, page);
    // A name is still given, but initials are switched off and an image path is set instead.
    a4->setShowInitials(false);
    a4->setImagePath(QStringLiteral("missing/logo.png"));
    a4->setBackgroundColor(QColor(0xFFEEEEEE));
    for (auto *a : {a1, a2, a3, a4})
        avatars->addWidget(a);
    avatars->addSpacing(16);
    avatars->addWidget(new ZavoSwitch(
        QStringLiteral("Impression directe"), true, [](bool) {}, page));
    // Same value as the Arrêt switch after it, but with an empty callback where that one gets a
    // lambda that does nothing, so the two differ in whether a handler exists.
    avatars->addWidget(new ZavoSwitch(QStringLiteral("Désactivé"), false, {}, page));
    avatars->addWidget(new ZavoSwitch(
        QStringLiteral("Arrêt"), false, [](bool) {}, page));
    avatars->addStretch();
    column->addLayout(avatars);

    column->addWidget(
        new ZavoWarningBox(QStringLiteral(
                               "Aucune adresse e-mail configurée. Veuillez configurer votre "
                               "e-mail dans les paramètres."),
                           page));
    column->addWidget(new ZavoInformationBox(
        QStringLiteral("Saisissez une période de facturation pour afficher les relevés à émettre."),
        page));
    auto *tabs = new QHBoxLayout;
    // The names are UTF-8 bytes in plain char arrays, so fromUtf8() is needed for the accents:
    // Général is 7 letters but 9 bytes.
    for (const char *name : {"Général", "Impression", "Mails", "Modules"})
        tabs->addWidget(WidgetsHelper::buildCustomTab(page, QString::fromUtf8(name), [] {}));
    tabs->addStretch();
    column->addLayout(tabs);
    column->addStretch();
    grid->addLayout(column, 1, 1);
    // Column 0 keeps the default stretch of 0, so the spare width goes to column 1. With a single
    // non-zero factor, the 2 acts the same as a 1 would.
    grid->setColumnStretch(1, 2);
    return page;
}
