#include "models/delivery/delivery_round.h"
#include "models/delivery/delivery_round_address.h"
#include "models/delivery/delivery_round_instance.h"
#include "models/delivery/delivery_round_instance_order.h"
#include "models/delivery/delivery_round_instance_order_detail.h"
#include "models/delivery/delivery_round_instance_order_transfer.h"
#include "models/delivery/delivery_round_instance_order_transfer_batch.h"
#include "models/delivery/delivery_round_instance_update.h"
#include "models/delivery/vehicle.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(DeliveryRound,
                      (),
                      (id,
                       code,
                       name,
                       complements,
                       actif,
                       delivererId,
                       delivererName,
                       vehicleId,
                       vehicleName,
                       monday,
                       tuesday,
                       wednesday,
                       thursday,
                       friday,
                       saturday,
                       sunday))
BOOST_DESCRIBE_STRUCT(DeliveryRoundCreate,
                      (),
                      (code,
                       name,
                       complements,
                       delivererId,
                       vehicleId,
                       monday,
                       tuesday,
                       wednesday,
                       thursday,
                       friday,
                       saturday,
                       sunday))
BOOST_DESCRIBE_STRUCT(DeliveryRoundUpdate,
                      (),
                      (roundId,
                       delivererId,
                       vehicleId,
                       name,
                       complements,
                       monday,
                       tuesday,
                       wednesday,
                       thursday,
                       friday,
                       saturday,
                       sunday))
BOOST_DESCRIBE_STRUCT(DeliveryRoundAddress,
                      (),
                      (addressId,
                       customerId,
                       customerCode,
                       customerName,
                       addressName,
                       address1,
                       zipcode,
                       city,
                       deliveryInstructions,
                       position))
BOOST_DESCRIBE_STRUCT(DeliveryRoundInstance,
                      (),
                      (id,
                       deliveryRoundId,
                       deliveryRoundCode,
                       deliveryRoundName,
                       deliveryDate,
                       delivererId,
                       delivererName,
                       vehicleId,
                       vehicleName,
                       status,
                       startedAt,
                       completedAt,
                       ordersCount,
                       totalWeight,
                       totalPackages))
BOOST_DESCRIBE_STRUCT(DeliveryRoundInstanceUpdate, (), (instanceId, delivererId, vehicleId))
BOOST_DESCRIBE_STRUCT(DeliveryRoundInstanceOrderDetail, (), (id, salDetail))
BOOST_DESCRIBE_STRUCT(DeliveryRoundInstanceOrder,
                      (),
                      (id,
                       instanceId,
                       headerId,
                       status,
                       latitude,
                       longitude,
                       comment,
                       reason,
                       signatureRefused,
                       signerName,
                       header,
                       instanceDeliveryDate,
                       roundCode,
                       roundName,
                       delivererName,
                       totalPackages,
                       totalWeight,
                       refusedDetails))
BOOST_DESCRIBE_STRUCT(DeliveryRoundInstanceOrderFilter,
                      (SearchPaging),
                      (instanceId,
                       deliveryDate,
                       includeAllInstanceOrders,
                       onlyLastPerHeader,
                       showTransferred))
BOOST_DESCRIBE_STRUCT(DeliveryRoundInstanceOrderTransfer,
                      (),
                      (headerId, targetRoundId, targetDate, transferReason))
BOOST_DESCRIBE_STRUCT(DeliveryRoundInstanceOrderTransferBatch,
                      (),
                      (headerIds, targetRoundId, targetDate, transferReason))
BOOST_DESCRIBE_STRUCT(Vehicle, (), (id, code, name, complements, actif, registration))
BOOST_DESCRIBE_STRUCT(VehicleCreate, (), (code, name, complements, registration))
BOOST_DESCRIBE_STRUCT(VehicleUpdate, (), (vehicleId, name, complements, actif, registration))

bool DeliveryRound::runsOn(int isoWeekday) const
{
    switch (isoWeekday) {
    case 1: return monday;
    case 2: return tuesday;
    case 3: return wednesday;
    case 4: return thursday;
    case 5: return friday;
    case 6: return saturday;
    case 7: return sunday;
    default: return false;
    }
}
} // namespace zavo

// The server's records are read leniently: every key falls back to its
// default, whole numbers are truncated; a vehicle needs its code and flag.
ZAVO_JSON_CODEC(zavo::DeliveryRound, all(Default | Truncate))
ZAVO_JSON_CODEC(zavo::DeliveryRoundCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::DeliveryRoundUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::DeliveryRoundAddress, all(Default | Truncate))
ZAVO_JSON_CODEC(zavo::DeliveryRoundInstance, all(Default | Truncate))
ZAVO_JSON_CODEC(zavo::DeliveryRoundInstanceUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::DeliveryRoundInstanceOrderDetail, all(Default | Truncate))
ZAVO_JSON_CODEC(zavo::DeliveryRoundInstanceOrder, all(Default | Truncate))
ZAVO_JSON_FILTER_CODEC(zavo::DeliveryRoundInstanceOrderFilter,
                       all(Default | Truncate),
                       on(key("instance_id"), &DeliveryRoundInstanceOrderFilter::instanceId),
                       on(key("delivery_date"), &DeliveryRoundInstanceOrderFilter::deliveryDate),
                       on(key("include_all_instance_orders"),
                          &DeliveryRoundInstanceOrderFilter::includeAllInstanceOrders),
                       on(key("only_last_per_header"),
                          &DeliveryRoundInstanceOrderFilter::onlyLastPerHeader),
                       on(key("show_transferred"),
                          &DeliveryRoundInstanceOrderFilter::showTransferred))
ZAVO_JSON_CODEC(zavo::DeliveryRoundInstanceOrderTransfer, all(Truncate))
ZAVO_JSON_CODEC(zavo::DeliveryRoundInstanceOrderTransferBatch, all(Truncate))
ZAVO_JSON_CODEC(zavo::Vehicle,
                all(Truncate),
                on(Default, &Vehicle::id, &Vehicle::name, &Vehicle::complements))
ZAVO_JSON_CODEC(zavo::VehicleCreate)
ZAVO_JSON_CODEC(zavo::VehicleUpdate, all(Truncate))
