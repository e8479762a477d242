// Small form helpers: the new code and name dialog, the focus of a form field,
// the anchored actions menu.
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Keeps only proposals that match the code pattern.
class CodeCharactersFormatter : public ZavoTextInputFormatter
{
public:
    ZavoTextEditValue formatEditUpdate(const ZavoTextEditValue &oldValue,
                                       const ZavoTextEditValue &newValue) const override
    {
        static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9\\-_/]*$"));
        return pattern.match(newValue.text).hasMatch() ? newValue : oldValue;
    }
};

QWidget *lastChildWidget(QWidget *widget)
{
    const auto children = widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    return children.isEmpty() ? nullptr : children.last();
}

QWidget *focusOf(QWidget *widget)
{
    if (auto *form = qobject_cast<ZavoTextForm *>(widget))
        return form->lineEdit();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit;
    return nullptr;
}

} // namespace

QFuture<std::optional<QPair<QString, QString>>> Utils::getNewCodeAndName(QWidget *context)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("newCodeAndName"));
    content->setFixedWidth(350);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *code = new ZavoTextForm(QStringLiteral("Code"), content);
    code->setObjectName(QStringLiteral("code"));
    code->setMaxLength(15);
    code->setFormatters(
        {std::make_shared<CodeCharactersFormatter>(), std::make_shared<UpperCaseTextFormatter>()});
    code->setValidator([](const std::optional<QString> &text) -> std::optional<QString> {
        if (!text || text->isEmpty())
            return QStringLiteral("Le code est obligatoire");
        return std::nullopt;
    });
    auto *name = new ZavoTextForm(tx("Name", "Nom"), content);
    name->setObjectName(QStringLiteral("name"));
    name->setMaxLength(50);
    layout->addWidget(code);
    layout->addWidget(name);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *ok = new ZavoElevatedButton(QStringLiteral("Ok"), content);
    ok->setObjectName(QStringLiteral("ok"));
    TypedDataGuard::markSaves(ok); // "Ok" hands back the new code and name
    row->addWidget(ok);
    layout->addLayout(row);

    const auto submit = [content, code, name] {
        if (code->validate())
            return;
        DialogHelper::closeWith(content, QPair<QString, QString>(code->text(), name->text()));
    };
    QObject::connect(ok, &QAbstractButton::clicked, content, submit);
    QObject::connect(code, &ZavoTextForm::enterPressed, name, [name] {
        name->lineEdit()->setFocus(Qt::TabFocusReason);
    });
    QObject::connect(name, &ZavoTextForm::enterPressed, content, submit);

    CustomDialogOptions options;
    options.initialFocus = code->lineEdit();
    return DialogHelper::custom<QPair<QString, QString>>(context,
                                                         new ZavoDialogModalHeader(
                                                             QStringLiteral("Nouvelle recette")),
                                                         content,
                                                         options);
}

QWidget *Utils::getFocusNode(QWidget *field)
{
    if (!field)
        return nullptr;
    QWidget *answer = nullptr;
    for (QWidget *child : field->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QWidget *found = nullptr;
        QWidget *node = child;
        for (int level = 1; node && level <= 5; ++level) {
            if ((found = focusOf(node)))
                break;
            node = lastChildWidget(node);
        }
        answer = found; // the last child's answer wins
    }
    return answer;
}

void Utils::showActionsMenu(QWidget *anchor, const QList<ActionItem> &actions)
{
    ZavoActionMenu::showFor(anchor, actions);
}

} // namespace zavo
