/*
 * Builds the dialog that asks for the recipe of a new order and returns the choice as a future.
 * The selector is tied to a hidden line edit, and a change of that edit closes the dialog with the
 * selected item, so no confirming button is needed. The other button closes it with an empty item,
 * which the caller can tell from a dismissed dialog because that one gives no value.
 */
#include "pages/manufacturing/manufacturing_recipe_dialog.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>

namespace zavo {

QFuture<std::optional<ValueItem>> chooseProductionRecipe(QWidget *context)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("productionRecipeDialog"));
    content->setFixedWidth(int(Scale::of(context).sw(500)));
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    // Hidden because it is there for its textChanged signal, which tells that the selector has
    // taken another item.
    auto *recipeId = new QLineEdit(content);
    recipeId->hide();
    ZavoTextFormSelectorOptions options;
    options.label = tx("Recipe", "Recette");
    options.listType = ETypeList::manufacturingBom;
    options.idController = recipeId;
    options.codeFlex = 1;
    options.valueFlex = 1;
    options.unknownCodeText = [](const QString &code) {
        return tx("No recipe has the code %1.", "Aucune recette ne porte le code %1.").arg(code);
    };
    auto *selector = new ZavoTextFormSelector(options, content);
    selector->setObjectName(QStringLiteral("recipeSelector"));
    row->addWidget(selector, 1);
    auto *without = new ZavoElevatedButton(tx("Without recipe", "Sans recette"), content);
    without->setObjectName(QStringLiteral("withoutRecipeButton"));
    row->addWidget(without, 0, Qt::AlignBottom);

    // Becomes null when the selector is destroyed, so a late change of the text does nothing.
    QPointer<ZavoTextFormSelector> guard(selector);
    // As soon as the field holds a recipe, it is the answer.
    QObject::connect(recipeId, &QLineEdit::textChanged, content, [content, guard] {
        // The text may also change when no item is held, so the item is tested before it is read.
        // An item of identifier 0 must not close the dialog here, as that answer means an order
        // without a recipe.
        if (guard && guard->currentItem() && guard->currentItem()->id != 0)
            DialogHelper::closeWith(content, *guard->currentItem());
    });
    QObject::connect(without, &QAbstractButton::clicked, content, [content] {
        DialogHelper::closeWith(content, ValueItem{});
    });
    CustomDialogOptions dialog;
    dialog.initialFocus = selector->codeField()->lineEdit();
    auto *header = new ZavoDialogModalHeader(tx("New transformation", "Nouvelle transformation"));
    return DialogHelper::custom<ValueItem>(context, header, content, dialog);
}

} // namespace zavo
