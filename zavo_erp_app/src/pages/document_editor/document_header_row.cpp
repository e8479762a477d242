/*
 * Builds a row of four read-only fields and two chips and refills it for each document. Values and
 * labels come by separate paths: show() sets the field texts and the chips, retranslate() sets the
 * field labels, which the constructor leaves unset. The chip text for an unknown user is
 * translated in show(), not in retranslate().
 */
#include "pages/document_editor/document_header_row.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/order_source_helper.h"
#include "l10n/tx.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_chip.h"

#include <QDateTime>
#include <QHBoxLayout>

namespace zavo {

// The two label pointers are kept, not copied, so they must outlive the row, as string literals
// do. With the prefix "saleDetail" and the partner "Customer", the code field is named
// "saleDetailCustomerCode".
DocumentHeaderRow::DocumentHeaderRow(const QString &prefix,
                                     const QString &partner,
                                     const char *partnerEnglish,
                                     const char *partnerFrench,
                                     QWidget *parent)
    : QWidget(parent)
    , m_partnerEnglish(partnerEnglish)
    , m_partnerFrench(partnerFrench)
{
    setObjectName(prefix + QStringLiteral("HeaderRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Scale::of(this).sw(8)));
    m_number = addField(prefix + QStringLiteral("Number"));
    m_partnerCode = addField(prefix + partner + QStringLiteral("Code"));
    m_partnerName = addField(prefix + partner + QStringLiteral("Name"));
    m_createDate = addField(prefix + QStringLiteral("CreateDate"));
    m_createUser = new ZavoChip(QString(), Qt::white, ZavoChipStyle::flat);
    m_createUser->setBackgroundColor(QColor::fromRgba(Palette::kOrange));
    m_createUser->setObjectName(prefix + QStringLiteral("CreateUser"));
    m_source = new ZavoChip(QString(), Qt::white, ZavoChipStyle::flat);
    m_source->setObjectName(prefix + QStringLiteral("Source"));
    // The stretches add up to 7, so the name gets about four sevenths of the width the chips and
    // gaps leave: of 700 pixels, 400, and 100 for each other field. The chips have stretch 0 and
    // take no share.
    row->addWidget(m_number, 1);
    row->addWidget(m_partnerCode, 1);
    row->addWidget(m_partnerName, 4);
    row->addWidget(m_createDate, 1);
    row->addWidget(m_createUser, 0, Qt::AlignVCenter);
    row->addWidget(m_source, 0, Qt::AlignVCenter);
}

ZavoTextForm *DocumentHeaderRow::addField(const QString &objectName)
{
    auto *field = new ZavoTextForm;
    field->setObjectName(objectName);
    field->setReadOnly(true);
    // Tab passes over the field, yet a click still focuses it, so its text can be selected and
    // copied.
    field->lineEdit()->setFocusPolicy(Qt::ClickFocus);
    return field;
}

// This overload hides QWidget::show(), so making the row visible through this type takes
// setVisible(true) or a qualified call.
void DocumentHeaderRow::show(const Shown &document)
{
    m_number->setText(document.number);
    m_partnerCode->setText(document.partnerCode.value_or(QString()));
    m_partnerName->setText(document.partnerName.value_or(QString()));
    // The day shown is the local one: 23:30 UTC on the 4th reads as the 5th at UTC+1. Without a
    // date the field is emptied, so nothing stays from the document before.
    m_createDate->setText(document.createDate ? document.createDate->toLocal().toQDateTime().toString(
                                                    QStringLiteral("dd/MM/yyyy"))
                                              : QString());
    // The fallback covers a missing name only; a name that is present but empty is shown as it is.
    m_createUser->setLabel(document.createUserName.value_or(tx("Unknown", "Inconnu")));
    m_source->setLabel(OrderSourceHelper::getSourceLabel(document.source));
    m_source->setBackgroundColor(QColor::fromRgba(OrderSourceHelper::getSourceColor(document.source)));
}

void DocumentHeaderRow::retranslate()
{
    m_number->setLabel(tx("Order number", "Numéro de commande"));
    m_partnerCode->setLabel(QStringLiteral("Code"));
    m_partnerName->setLabel(tx(m_partnerEnglish, m_partnerFrench));
    m_createDate->setLabel(tx("Order date", "Date de commande"));
}

} // namespace zavo
