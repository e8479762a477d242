/*
 * Declares the static calls that screens and services use to reach delivery data without holding a
 * client object. Each call returns at once with a future of a response envelope. Rounds hold
 * ordered addresses, their dated instances hold ordered documents, and a document can be
 * transferred to another round and day. Identifiers from one answer feed the next call.
 */
#pragma once

#include "models/common/zavo_list.h"
#include "models/delivery/delivery_round.h"
#include "models/delivery/delivery_round_address.h"
#include "models/delivery/delivery_round_instance.h"
#include "models/delivery/delivery_round_instance_order.h"
#include "models/delivery/delivery_round_instance_update.h"
#include "models/delivery/vehicle.h"
#include "models/json/zavo_date_time.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>

namespace zavo {

// REST client of the delivery resource ("/Delivery"): rounds and their
// stops, runs, order logs with their order and transfers, vehicles.
class DeliveryService
{
public:
    // Every member is static, so there is nothing to construct.
    DeliveryService() = delete;

    static QFuture<ZavoResponseDTO<ZavoList<DeliveryRound>>> getDeliveryRounds();
    // Takes a round's own id, not that of a dated instance.
    static QFuture<ZavoResponseDTO<DeliveryRound>> getRoundById(qint64 roundId);
    static QFuture<ZavoResponseDTO<DeliveryRound>> newRound(const DeliveryRoundCreate &body);
    static QFuture<ZavoResponseDTO<DeliveryRound>> updateRound(const DeliveryRoundUpdate &body);
    static QFuture<ZavoResponseDTO<ZavoList<DeliveryRoundAddress>>> getRoundAddresses(
        qint64 roundId);
    // Every stop of the round, first stop first.
    static QFuture<ZavoResponseDTO<ZavoList<DeliveryRoundAddress>>> updateRoundAddressesOrder(
        qint64 roundId, const QList<qint64> &addressIds);

    // The runs of the calendar day `date` holds; the time of day is dropped.
    static QFuture<ZavoResponseDTO<ZavoList<DeliveryRoundInstance>>> searchInstances(
        const ZavoDateTime &date, bool showTransferred);
    // Changes one dated run; updateRound changes the round itself.
    static QFuture<ZavoResponseDTO<DeliveryRoundInstance>> updateInstance(
        const DeliveryRoundInstanceUpdate &body);
    static QFuture<ZavoResponseDTO<ZavoList<DeliveryRoundInstanceOrder>>> searchOrderLogs(
        const DeliveryRoundInstanceOrderFilter &filter);
    // Pass the header ids in the order wanted; their sequence is what gets saved.
    static QFuture<ZavoResponseDTO<ZavoList<DeliveryRoundInstanceOrder>>>
    updateInstanceOrdersOrder(qint64 instanceId, const QList<qint64> &headerIds);
    // Only the day of `targetDate` is sent. The answer is the order record, where transferOrders
    // gives a number.
    static QFuture<ZavoResponseDTO<DeliveryRoundInstanceOrder>> transferOrder(
        qint64 headerId, const ZavoDateTime &targetDate, qint64 targetRoundId);
    // The number of documents transferred.
    static QFuture<ZavoResponseDTO<qint64>> transferOrders(const QList<qint64> &headerIds,
                                                           const ZavoDateTime &targetDate,
                                                           qint64 targetRoundId);

    static QFuture<ZavoResponseDTO<ZavoList<Vehicle>>> getAllVehicles();
    static QFuture<ZavoResponseDTO<Vehicle>> getVehicleById(qint64 vehicleId);
    static QFuture<ZavoResponseDTO<Vehicle>> createVehicle(const VehicleCreate &body);
    static QFuture<ZavoResponseDTO<Vehicle>> updateVehicle(const VehicleUpdate &body);
    // Needs only the id, so the vehicle does not have to be loaded first.
    static QFuture<ZavoResponseDTO<bool>> deleteVehicle(qint64 vehicleId);
};

} // namespace zavo
