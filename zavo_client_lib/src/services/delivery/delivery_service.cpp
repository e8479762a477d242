/*
 * Maps each delivery operation to one HTTP request and passes it to serviceCall, whose template
 * argument decides what type the answer is read into. Reads by identifier use the query, while
 * saves, filtered searches, reorders and transfers send a JSON body. The two reorder methods share
 * orderBody; the two transfer methods fill their own body models. Nothing is stored between calls,
 * so no call order is imposed here.
 */
#include "services/delivery/delivery_service.h"

#include "helpers/service_call.h"
#include "models/delivery/delivery_round_instance_order_transfer.h"
#include "models/delivery/delivery_round_instance_order_transfer_batch.h"

#include <nlohmann/json.hpp>

namespace zavo {

namespace {
// Names the service in every call below; the second argument of serviceCall names the method and
// is kept equal to the C++ method name.
constexpr const char *kDeliveryService = "DeliveryService";

// A reorder body: the record's identifier and the ids in their new order.
QByteArray orderBody(const char *idKey, qint64 id, const char *listKey, const QList<qint64> &ids)
{
    // An ordered object keeps its keys as inserted, so the identifier is written before the list.
    // For example "roundId", 7, "addressIds" and {3, 1, 2} give
    // {"roundId":7,"addressIds":[3,1,2]}.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body[idKey] = id;
    // Created before the loop so that an empty list is sent as []. Without this line the key would
    // be missing from the body when there are no ids.
    body[listKey] = nlohmann::ordered_json::array();
    for (qint64 each : ids)
        body[listKey].push_back(each);
    // The position in the array is the new order; no separate rank is sent, and duplicates pass
    // through unchanged.
    return jsonBody(body);
}
} // namespace

QFuture<ZavoResponseDTO<ZavoList<DeliveryRound>>> DeliveryService::getDeliveryRounds()
{
    return serviceCall<ZavoList<DeliveryRound>>(kDeliveryService,
                                                "getDeliveryRounds",
                                                ServiceRequest::get("/Delivery/Round/GetAll"));
}

// The query key is "roundId" here and in getRoundAddresses, whereas the vehicle calls use "id".
QFuture<ZavoResponseDTO<DeliveryRound>> DeliveryService::getRoundById(qint64 roundId)
{
    return serviceCall<DeliveryRound>(kDeliveryService,
                                      "getRoundById",
                                      ServiceRequest::get("/Delivery/Round/GetById",
                                                          {{"roundId", queryValue(roundId)}}));
}

QFuture<ZavoResponseDTO<DeliveryRound>> DeliveryService::newRound(const DeliveryRoundCreate &body)
{
    return serviceCall<DeliveryRound>(kDeliveryService,
                                      "newRound",
                                      ServiceRequest::post("/Delivery/Round/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<DeliveryRound>> DeliveryService::updateRound(const DeliveryRoundUpdate &body)
{
    return serviceCall<DeliveryRound>(kDeliveryService,
                                      "updateRound",
                                      ServiceRequest::put("/Delivery/Round/Update", jsonBody(body)));
}

QFuture<ZavoResponseDTO<ZavoList<DeliveryRoundAddress>>> DeliveryService::getRoundAddresses(
    qint64 roundId)
{
    return serviceCall<ZavoList<DeliveryRoundAddress>>(
        kDeliveryService,
        "getRoundAddresses",
        ServiceRequest::get("/Delivery/Round/GetAddresses", {{"roundId", queryValue(roundId)}}));
}

// The sequence of `addressIds` is the order being saved, so pass the ids already sorted. The
// answer is again a list of addresses, which a caller can show in place of its own copy.
QFuture<ZavoResponseDTO<ZavoList<DeliveryRoundAddress>>>
DeliveryService::updateRoundAddressesOrder(qint64 roundId, const QList<qint64> &addressIds)
{
    return serviceCall<ZavoList<DeliveryRoundAddress>>(
        kDeliveryService,
        "updateRoundAddressesOrder",
        ServiceRequest::put("/Delivery/Round/UpdateAddressesOrder",
                            orderBody("roundId", roundId, "addressIds", addressIds)));
}

QFuture<ZavoResponseDTO<ZavoList<DeliveryRoundInstance>>> DeliveryService::searchInstances(
    const ZavoDateTime &date, bool showTransferred)
{
    // Only the date text goes into the query, so two values on the same day ask for the same runs.
    // With showTransferred true the query holds just "date"; with false it also holds
    // "show_transferred", spelled with an underscore unlike the other keys.
    QueryItems query{{"date", date.toDateString()}};
    // The server's default lists them; only their exclusion is asked for.
    if (!showTransferred)
        query.append({"show_transferred", queryValue(false)});
    return serviceCall<ZavoList<DeliveryRoundInstance>>(kDeliveryService,
                                                        "searchInstances",
                                                        ServiceRequest::get("/Delivery/Instance/Search",
                                                                            query));
}

QFuture<ZavoResponseDTO<DeliveryRoundInstance>> DeliveryService::updateInstance(
    const DeliveryRoundInstanceUpdate &body)
{
    return serviceCall<DeliveryRoundInstance>(kDeliveryService,
                                              "updateInstance",
                                              ServiceRequest::put("/Delivery/Instance/Update",
                                                                  jsonBody(body)));
}

// Sent as a POST because the filter is a JSON body; the call itself only reads.
QFuture<ZavoResponseDTO<ZavoList<DeliveryRoundInstanceOrder>>> DeliveryService::searchOrderLogs(
    const DeliveryRoundInstanceOrderFilter &filter)
{
    return serviceCall<ZavoList<DeliveryRoundInstanceOrder>>(
        kDeliveryService,
        "searchOrderLogs",
        ServiceRequest::post("/Delivery/Instance/Order/Search", jsonBody(filter)));
}

// Works like updateRoundAddressesOrder, but on the documents of one run: the keys become
// "instanceId" and "headerIds", and the list holds header ids, not the ids of the order logs.
QFuture<ZavoResponseDTO<ZavoList<DeliveryRoundInstanceOrder>>>
DeliveryService::updateInstanceOrdersOrder(qint64 instanceId, const QList<qint64> &headerIds)
{
    return serviceCall<ZavoList<DeliveryRoundInstanceOrder>>(
        kDeliveryService,
        "updateInstanceOrdersOrder",
        ServiceRequest::put("/Delivery/Instance/Order/UpdateOrder",
                            orderBody("instanceId", instanceId, "headerIds", headerIds)));
}

// Moves one document to the given round on the given day. It names no source round or run: the
// header id alone identifies what is moved.
QFuture<ZavoResponseDTO<DeliveryRoundInstanceOrder>> DeliveryService::transferOrder(
    qint64 headerId, const ZavoDateTime &targetDate, qint64 targetRoundId)
{
    // Filled by position, with the round before the date, while the parameters have the date
    // first. The header and round ids are both qint64, so swapping them would compile and address
    // the wrong records. The last member is left empty on purpose of this call: no value is
    // offered to callers.
    const DeliveryRoundInstanceOrderTransfer body{headerId,
                                                  targetRoundId,
                                                  targetDate.toDateString(),
                                                  std::nullopt};
    return serviceCall<DeliveryRoundInstanceOrder>(kDeliveryService,
                                                   "transferOrder",
                                                   ServiceRequest::post(
                                                       "/Delivery/Instance/Order/Transfer",
                                                       jsonBody(body)));
}

// Sends all headers in a single request instead of one transferOrder call per document. The list
// is not checked here, so an empty one still produces a request. The answer is a count, not the
// moved records, so a caller that displays them has to load them again.
QFuture<ZavoResponseDTO<qint64>> DeliveryService::transferOrders(const QList<qint64> &headerIds,
                                                                 const ZavoDateTime &targetDate,
                                                                 qint64 targetRoundId)
{
    // Same positional layout as the single transfer, with the list of ids in place of the one id.
    const DeliveryRoundInstanceOrderTransferBatch body{headerIds,
                                                       targetRoundId,
                                                       targetDate.toDateString(),
                                                       std::nullopt};
    return serviceCall<qint64>(kDeliveryService,
                               "transferOrders",
                               ServiceRequest::post("/Delivery/Instance/Order/TransferBatch",
                                                    jsonBody(body)));
}

QFuture<ZavoResponseDTO<ZavoList<Vehicle>>> DeliveryService::getAllVehicles()
{
    return serviceCall<ZavoList<Vehicle>>(kDeliveryService,
                                          "getAllVehicles",
                                          ServiceRequest::get("/Delivery/Vehicle/GetAll"));
}

// The parameter is vehicleId but the query key is "id"; renaming one does not require renaming the
// other.
QFuture<ZavoResponseDTO<Vehicle>> DeliveryService::getVehicleById(qint64 vehicleId)
{
    return serviceCall<Vehicle>(kDeliveryService,
                                "getVehicleById",
                                ServiceRequest::get("/Delivery/Vehicle/GetById",
                                                    {{"id", queryValue(vehicleId)}}));
}

QFuture<ZavoResponseDTO<Vehicle>> DeliveryService::createVehicle(const VehicleCreate &body)
{
    return serviceCall<Vehicle>(kDeliveryService,
                                "createVehicle",
                                ServiceRequest::post("/Delivery/Vehicle/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<Vehicle>> DeliveryService::updateVehicle(const VehicleUpdate &body)
{
    return serviceCall<Vehicle>(kDeliveryService,
                                "updateVehicle",
                                ServiceRequest::put("/Delivery/Vehicle/Update", jsonBody(body)));
}

// For vehicle 12 the body is the bare number 12, not an object, and the query holds id=12. The
// answer is a bool rather than the deleted vehicle.
QFuture<ZavoResponseDTO<bool>> DeliveryService::deleteVehicle(qint64 vehicleId)
{
    // The identifier travels twice: in the query and as the whole body.
    return serviceCall<bool>(kDeliveryService,
                             "deleteVehicle",
                             ServiceRequest::del("/Delivery/Vehicle/Delete",
                                                 QByteArray::number(vehicleId),
                                                 {{"id", queryValue(vehicleId)}}));
}

} // namespace zavo
