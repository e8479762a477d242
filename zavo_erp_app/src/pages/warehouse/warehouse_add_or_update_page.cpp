/*
 * Collects a warehouse's code, name and type and sends them as a creation, or sends just a new
 * name for a warehouse that already exists. Which of the two applies is fixed at construction by
 * whether m_warehouse holds a value; it decides the read-only fields, the button's text and the
 * call made in submit(). submit() checks the fields, starts the call and leaves the form open
 * until the answer. When the change was made it emits saved() and then closes the dialog.
 */
#include "pages/warehouse/warehouse_add_or_update_page.h"

#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zavo {

WarehouseAddOrUpdatePage::WarehouseAddOrUpdatePage(std::optional<Warehouse> warehouse,
                                                   bool customsEnabled,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_warehouse(std::move(warehouse))
{
    setObjectName(QStringLiteral("WarehouseAddOrUpdatePage"));
    setFixedWidth(350);
    auto *column = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("warehouseCode"));
    // The pattern also matches an empty text, so that the field can be cleared while typing. The
    // missing code is caught in submit().
    m_code->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[a-zA-Z0-9_/-]*$")),
                                        m_code));
    // Every accepted edit is turned to upper case.
    connect(m_code, &QLineEdit::textEdited, this, [this](const QString &text) {
        // setText() moves the cursor to the end, so its place is put back: typing x between A and
        // B gives "AXB" with the cursor still after the X. textEdited does not fire for setText(),
        // so the slot does not call itself.
        const int at = m_code->cursorPosition();
        m_code->setText(text.toUpper());
        m_code->setCursorPosition(at);
    });
    m_codeError = new QLabel(QStringLiteral("Code requis"), this);
    m_codeError->setStyleSheet(QStringLiteral("color:#EF4444"));
    m_codeError->hide();
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("warehouseName"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("warehouseType"));
    m_typeError = new QLabel(QStringLiteral("Type requis"), this);
    m_typeError->setStyleSheet(QStringLiteral("color:#EF4444"));
    m_typeError->hide();
    if (m_warehouse) {
        m_code->setText(m_warehouse->code);
        m_code->setReadOnly(true);
        m_name->setText(m_warehouse->name);
        // A type code that is not recognised shows as standard. This affects the display alone,
        // since an update does not send the type.
        const auto type = warehouseTypeFromCode(m_warehouse->warehouseType)
                              .value_or(WarehouseTypeEnum::standard);
        m_type->addItem(warehouseTypeCode(type), warehouseTypeCode(type));
        m_type->setEnabled(false);
    } else {
        // Without customs the list holds the standard type only. The first item added to a combo
        // box becomes the current one, so a new warehouse starts with standard chosen.
        for (auto type :
             {WarehouseTypeEnum::standard, WarehouseTypeEnum::fiscal, WarehouseTypeEnum::customs})
            if (customsEnabled || type == WarehouseTypeEnum::standard)
                m_type->addItem(warehouseTypeCode(type), warehouseTypeCode(type));
    }
    form->addRow(QStringLiteral("Code"), m_code);
    form->addRow(QString(), m_codeError);
    form->addRow(QStringLiteral("Nom"), m_name);
    form->addRow(QStringLiteral("Type"), m_type);
    form->addRow(QString(), m_typeError);
    column->addLayout(form);
    m_submit = new ZavoElevatedButton(m_warehouse ? QStringLiteral("Enregistrer")
                                                  : QStringLiteral("Créer"),
                                      this);
    m_submit->setObjectName(QStringLiteral("warehouseSubmit"));
    connect(m_submit, &ZavoElevatedButton::clicked, this, &WarehouseAddOrUpdatePage::submit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_submit);
    column->addLayout(buttons);
}

void WarehouseAddOrUpdatePage::submit()
{
    // Both checks run before the return, so the two messages can show together, and each is hidden
    // again once its field is filled. The name is not checked.
    m_codeError->setVisible(m_code->text().isEmpty());
    m_typeError->setVisible(m_type->currentIndex() < 0);
    if (m_codeError->isVisible() || m_typeError->isVisible())
        return;
    QFuture<ZavoResponseDTO<Warehouse>> call;
    if (m_warehouse) {
        // The code and the type never change; an empty route keeps the stored one.
        call = StockService::updateWarehouse({m_warehouse->id, m_name->text(), {}});
    } else {
        // The type travels as the item's data, the code stored when the list was filled, and not
        // as the shown text.
        call = StockService::createWarehouse(
            {m_code->text(), m_name->text(), m_type->currentData().toString()});
    }
    // The answer may come after the form has gone, so the callback holds a guarded pointer and
    // looks at it first.
    QPointer<WarehouseAddOrUpdatePage> self(this);
    // Leaving meanwhile waits for the answer: a stored warehouse closes the
    // dialog, a refusal is told before the question.
    TypedDataGuard::holdUntilAnswered(this,
                                      call.then(this,
                                                [self](const ZavoResponseDTO<Warehouse> &reply) {
                                                    if (!self)
                                                        return;
                                                    // When the change was not made, the form stays open
                                                    // with what was typed, ready for another try. Past
                                                    // this point the reply's warehouse is read without a
                                                    // further check.
                                                    if (!changeMade(reply, self.data()))
                                                        return;
                                                    // Emitted before the dialog closes, so receivers get
                                                    // the stored warehouse while the form still exists.
                                                    emit self->saved(*reply.response);
                                                    DialogHelper::close(self.data());
                                                }));
}

} // namespace zavo

#include "moc_warehouse_add_or_update_page.cpp"
