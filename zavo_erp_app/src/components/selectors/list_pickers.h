#pragma once

// The record lists that a selector field opens in its selection dialog. The
// lists themselves are pages; the application installs one factory per kind
// at start-up, so the fields of the kit can open them without knowing them.
#include "models/common/search_filter.h"

#include <QList>
#include <QStringList>
#include <QString>

#include <any>
#include <functional>
#include <optional>

class QWidget;

namespace zavo {

class LotListModalController;

enum class PickerKind {
    product,
    customer,
    supplier,
    lot,
    sale,
    saleInvoice,
    arrival,
    arrivalInvoice,
    warehouse,
};

// Every kind, in the order above.
inline constexpr PickerKind kPickerKinds[] = {PickerKind::product,
                                              PickerKind::customer,
                                              PickerKind::supplier,
                                              PickerKind::lot,
                                              PickerKind::sale,
                                              PickerKind::saleInvoice,
                                              PickerKind::arrival,
                                              PickerKind::arrivalInvoice,
                                              PickerKind::warehouse};

// What a field asks of the list it opens. Members a kind does not use are
// ignored by its list.
struct PickerRequest
{
    QString initialSearch;              // put in the search box, trimmed by the caller
    QList<SearchFilter> initialFilters; // chips applied once the list is ready
    bool multipleSelection = false;     // check boxes and a confirm button
    bool autofocusSearch = true;
    bool showAddButton = false;
    // Invoice lists: only the invoices of this customer (sales) or supplier (arrivals).
    std::optional<QString> partnerCode;
    // Lot list.
    std::optional<qint64> productId;
    std::optional<qint64> warehouseId;
    bool distinctWarehouse = true;
    bool allowOtherProduct = false;
    bool showSubstitution = false;
    LotListModalController *lotController = nullptr;
    // Warehouse list: only these types, only the warehouses holding these lots.
    std::optional<QStringList> warehouseTypes;
    std::optional<QStringList> lots;
};

// How the list answers. A record is the list's own type (Product, Customer,
// Supplier, Lot, SaleHeader, SaleInvoice, ArrivalHeader, ArrivalInvoice, Warehouse)
// held in the std::any.
struct PickerCallbacks
{
    std::function<void(const std::any &record)> onPick;
    std::function<void(const QList<std::any> &records)> onConfirm; // multiple selection only
    std::function<void()> onCancel;
};

// Builds the list widget, not yet parented; the caller puts it in a dialog.
using PickerFactory = std::function<QWidget *(const PickerRequest &, PickerCallbacks)>;

class ListPickers
{
public:
    // Replaces the kind's factory; an empty one removes it.
    static void install(PickerKind kind, PickerFactory factory);
    static bool isInstalled(PickerKind kind);
    // The kind's list, or null when no factory is installed.
    static QWidget *make(PickerKind kind, const PickerRequest &request, PickerCallbacks callbacks);
};

} // namespace zavo
