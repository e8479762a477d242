#pragma once

// The inputs of the fast-entry grid's cells: one column editor per column a
// sale line can be typed into. Each says when the cell of a listed line is an
// input (a saved line never offers its code; a back-order line offers
// nothing; a free line shows its price and discount as text), names the
// line field it edits, says when that input takes entries (nothing but the
// code before a product is chosen) and builds the input bound to the row's
// SaleLineEditor and callbacks. The line state these editors receive is the
// row's `SaleLineEditor *`; the callbacks are a ZavoRowCallbacks.
#include "models/sale/sale_detail.h"
#include "pages/document_editor/fast_grid/fast_grid_column_editor.h"

#include <QList>

#include <any>
#include <memory>

namespace zavo {

class SaleLineEditor;

class SaleDetailColumnEditors
{
public:
    using Editor = FastGridColumnEditor<SaleDetail>;
    using EditorPtr = std::shared_ptr<const Editor>;

    SaleDetailColumnEditors() = delete;

    static EditorPtr code();
    static EditorPtr label1();
    static EditorPtr lot();
    static EditorPtr box();
    static EditorPtr unit();
    static EditorPtr weight();
    static EditorPtr sellQuantity();
    static EditorPtr priceEntry();
    static EditorPtr discount();

    // Every editor above, under the key of its column.
    static FastGridColumnEditors<SaleDetail> all();

    // The row's editor carried in a line state; null for anything else.
    static SaleLineEditor *editorOf(const std::any &lineEditorState);
    // The lot cell takes entries: a product line of an order or delivery
    // whose product is batch-managed, not a back-order line.
    static bool lotEnabled(const SaleLineEditor &editor);
    // "R": a back-order line, shown as text in every column.
    static bool isRemainderRow(const SaleDetail &line) { return line.status == u"R"; }
};

} // namespace zavo
