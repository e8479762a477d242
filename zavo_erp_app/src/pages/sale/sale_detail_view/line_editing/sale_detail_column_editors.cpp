#include "pages/sale/sale_detail_view/line_editing/sale_detail_column_editors.h"

#include "components/line_editing/zavo_row_callbacks.h"
#include "components/selectors/zavo_lot_selector.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/arrival_function_helper.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/document_editor/fast_grid/fast_grid_input_binding.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_editing/sale_lot_resolution.h"

#include <QPointer>

namespace zavo {

namespace {

using SaleColumnEditor = SaleDetailColumnEditors::Editor;
using SaleColumnEditorPtr = SaleDetailColumnEditors::EditorPtr;
using SaleEditorHandler = void (SaleLineEditor::*)(const QString &);
using SaleFieldOf = LineField SaleLineFields::*;

const ZavoRowCallbacks &saleGridCallbacks(const std::any &callbacks)
{
    static const ZavoRowCallbacks none;
    const auto *typed = std::any_cast<ZavoRowCallbacks>(&callbacks);
    return typed ? *typed : none;
}

bool saleGridNotRemainder(QWidget *, const SaleDetail &line)
{
    return !SaleDetailColumnEditors::isRemainderRow(line);
}

bool saleGridPriced(QWidget *, const SaleDetail &line)
{
    return !SaleDetailColumnEditors::isRemainderRow(line) && !line.isFree;
}

bool saleGridHasProduct(const std::any &state)
{
    const SaleLineEditor *editor = SaleDetailColumnEditors::editorOf(state);
    return editor && !editor->awaitingProduct();
}

std::function<LineField *(const std::any &)> saleGridField(SaleFieldOf member)
{
    return [member](const std::any &state) -> LineField * {
        SaleLineEditor *editor = SaleDetailColumnEditors::editorOf(state);
        return editor ? &(editor->fields().*member) : nullptr;
    };
}

// A numeric cell: the field's formatter (read from the editor when the input
// is made), right-aligned, each submission handed to the editor.
SaleColumnEditorPtr saleNumericEditor(
    SaleFieldOf member,
    std::function<const ZavoNumberTextInputFormatter &(const SaleLineEditor &)> formatter,
    SaleEditorHandler handler,
    std::function<bool(QWidget *, const SaleDetail &)> editable = saleGridNotRemainder)
{
    auto editor = std::make_shared<SaleColumnEditor>();
    editor->editable = std::move(editable);
    editor->field = saleGridField(member);
    editor->enabled = saleGridHasProduct;
    editor->build = [member, formatter, handler](QWidget *parent,
                                                 const std::any &state,
                                                 const std::any &callbacks) -> QWidget * {
        SaleLineEditor *lineEditor = SaleDetailColumnEditors::editorOf(state);
        if (!lineEditor)
            return nullptr;
        auto *form = new ZavoNumberForm(QString(), parent);
        form->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(formatter(*lineEditor)));
        form->setTextAlign(Qt::AlignRight | Qt::AlignVCenter);
        form->setTextInputAction(ZavoTextInputAction::Next);
        form->setEnabled(!lineEditor->awaitingProduct());
        form->setSubmitOnFocusChange(true);
        bindFastGridInput(form, &(lineEditor->fields().*member), saleGridCallbacks(callbacks));
        QPointer<SaleLineEditor> guard(lineEditor);
        QObject::connect(form, &ZavoTextForm::submitted, form, [guard, handler](const QString &text) {
            if (guard)
                (guard.data()->*handler)(text);
        });
        return form;
    };
    return editor;
}

} // namespace

SaleLineEditor *SaleDetailColumnEditors::editorOf(const std::any &lineEditorState)
{
    if (const auto *typed = std::any_cast<SaleLineEditor *>(&lineEditorState))
        return *typed;
    return nullptr;
}

bool SaleDetailColumnEditors::lotEnabled(const SaleLineEditor &editor)
{
    if (editor.awaitingProduct() || editor.isComment())
        return false;
    const auto &document = editor.notifier().object();
    if (document && ArrivalFunctionHelper::isQuote(document->status))
        return false;
    const auto &product = editor.product() ? editor.product() : editor.detail().product;
    if (!product || !product->batchManagement)
        return false;
    return !editor.isRemainderLine();
}

SaleColumnEditorPtr SaleDetailColumnEditors::code()
{
    auto editor = std::make_shared<Editor>();
    editor->editable = [](QWidget *, const SaleDetail &line) { return line.id == 0; };
    editor->field = saleGridField(&SaleLineFields::code);
    editor->build = [](QWidget *parent, const std::any &state, const std::any &callbacks) -> QWidget * {
        SaleLineEditor *lineEditor = editorOf(state);
        if (!lineEditor)
            return nullptr;
        const ZavoRowCallbacks row = saleGridCallbacks(callbacks);
        auto *form = new ZavoTextForm(QString(), parent);
        form->setFormatters({std::make_shared<UpperCaseTextFormatter>(),
                             std::make_shared<CodeInputFormatter>()});
        form->setSubmitOnFocusChange(true);
        bindFastGridInput(form, &lineEditor->fields().code, row, FastGridInputKeys{false});
        QObject::connect(form, &ZavoTextForm::submitted, form, [row](const QString &text) {
            if (row.resolveCode)
                row.resolveCode(text);
        });
        QPointer<ZavoTextForm> guard(form);
        QObject::connect(form, &ZavoTextForm::enterPressed, form, [row, guard] {
            if (!guard || !row.resolveCode)
                return;
            const QString text = guard->text();
            row.resolveCode(text).then(guard.data(), [row, text](bool taken) {
                if (!taken && row.selectProduct)
                    row.selectProduct(text);
            });
        });
        QObject::connect(form, &ZavoTextForm::doubleTapped, form, [row] {
            if (row.selectProduct)
                row.selectProduct(std::nullopt);
        });
        return form;
    };
    return editor;
}

SaleColumnEditorPtr SaleDetailColumnEditors::label1()
{
    auto editor = std::make_shared<Editor>();
    editor->editable = saleGridNotRemainder;
    editor->field = saleGridField(&SaleLineFields::label1);
    editor->enabled = saleGridHasProduct;
    editor->build = [](QWidget *parent, const std::any &state, const std::any &callbacks) -> QWidget * {
        SaleLineEditor *lineEditor = editorOf(state);
        if (!lineEditor)
            return nullptr;
        auto *form = new ZavoTextForm(QString(), parent);
        form->setMaxLength(50);
        form->setEnabled(!lineEditor->awaitingProduct());
        form->setSubmitOnFocusChange(true);
        bindFastGridInput(form, &lineEditor->fields().label1, saleGridCallbacks(callbacks));
        QPointer<SaleLineEditor> guard(lineEditor);
        QObject::connect(form, &ZavoTextForm::submitted, form, [guard] {
            if (guard)
                guard->commitField(guard->fields().label1);
        });
        return form;
    };
    return editor;
}

SaleColumnEditorPtr SaleDetailColumnEditors::lot()
{
    auto editor = std::make_shared<Editor>();
    editor->editable = saleGridNotRemainder;
    editor->field = saleGridField(&SaleLineFields::lotCode);
    editor->enabled = [](const std::any &state) {
        const SaleLineEditor *lineEditor = editorOf(state);
        return lineEditor && lotEnabled(*lineEditor);
    };
    editor->build = [](QWidget *parent, const std::any &state, const std::any &callbacks) -> QWidget * {
        SaleLineEditor *lineEditor = editorOf(state);
        if (!lineEditor)
            return nullptr;
        const SaleDetail &line = lineEditor->detail();
        LotSelectorOptions options;
        options.productId = line.productId;
        options.withWarehouse = true;
        options.distinctWarehouse = true;
        options.allowOtherProduct = lineEditor->notifier().saleLotSubstitution
                                    != SaleLotSubstitutionEnum::none;
        options.currentLotCode = line.lotCode;
        options.selectorController = &lineEditor->fields().lotSelector();
        auto *selector = new ZavoLotSelector(options, parent);
        selector->setEnabled(lotEnabled(*lineEditor));
        bindFastGridInput(selector->field(), &lineEditor->fields().lotCode, saleGridCallbacks(callbacks));
        QPointer<SaleLineEditor> guard(lineEditor);
        QPointer<QWidget> context(parent);
        selector->setOnLotAndWarehouseSelected(
            [guard, context](const Lot &lot, qint64 warehouseId, bool replaceProduct) {
                if (guard)
                    resolveLotSelection(context, guard, lot.lotCode, replaceProduct, warehouseId);
            });
        selector->setOnLotChanged([guard](const std::optional<Lot> &lot) {
            if (guard && !lot)
                guard->clearLot();
        });
        return selector;
    };
    return editor;
}

SaleColumnEditorPtr SaleDetailColumnEditors::box()
{
    return saleNumericEditor(
        &SaleLineFields::box,
        [](const SaleLineEditor &e) -> const ZavoNumberTextInputFormatter & { return e.formatters().boxFormatter; },
        &SaleLineEditor::onBoxSubmitted);
}

SaleColumnEditorPtr SaleDetailColumnEditors::unit()
{
    return saleNumericEditor(
        &SaleLineFields::unit,
        [](const SaleLineEditor &e) -> const ZavoNumberTextInputFormatter & { return e.formatters().unitFormatter; },
        &SaleLineEditor::onUnitSubmitted);
}

SaleColumnEditorPtr SaleDetailColumnEditors::weight()
{
    return saleNumericEditor(
        &SaleLineFields::weight,
        [](const SaleLineEditor &e) -> const ZavoNumberTextInputFormatter & { return e.formatters().weightFormatter; },
        &SaleLineEditor::onWeightSubmitted);
}

SaleColumnEditorPtr SaleDetailColumnEditors::sellQuantity()
{
    return saleNumericEditor(
        &SaleLineFields::targetQuantity,
        [](const SaleLineEditor &e) -> const ZavoNumberTextInputFormatter & { return e.targetQuantityFormatter(); },
        &SaleLineEditor::setTargetQuantity);
}

SaleColumnEditorPtr SaleDetailColumnEditors::priceEntry()
{
    return saleNumericEditor(
        &SaleLineFields::priceEntry,
        [](const SaleLineEditor &e) -> const ZavoNumberTextInputFormatter & { return e.formatters().unitPriceFormatter; },
        &SaleLineEditor::onPriceEntrySubmitted,
        saleGridPriced);
}

SaleColumnEditorPtr SaleDetailColumnEditors::discount()
{
    return saleNumericEditor(
        &SaleLineFields::discount,
        [](const SaleLineEditor &e) -> const ZavoNumberTextInputFormatter & {
            return e.formatters().discountFormatter;
        },
        &SaleLineEditor::onDiscountSubmitted,
        saleGridPriced);
}

FastGridColumnEditors<SaleDetail> SaleDetailColumnEditors::all()
{
    return {
        {QStringLiteral("sale_det-code"), code()},
        {QStringLiteral("sale_det-label1"), label1()},
        {QStringLiteral("sale_det-lot"), lot()},
        {QStringLiteral("sale_det-box"), box()},
        {QStringLiteral("sale_det-unit"), unit()},
        {QStringLiteral("sale_det-weight"), weight()},
        {QStringLiteral("sale_det-sell_quantity"), sellQuantity()},
        {QStringLiteral("sale_det-price_entry"), priceEntry()},
        {QStringLiteral("sale_det-discount"), discount()},
    };
}

} // namespace zavo
