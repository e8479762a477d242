// Rounds, runs, order logs, transfers and vehicles of the delivery resource.
#include "models/delivery/delivery_round.h"
#include "models/delivery/delivery_round_address.h"
#include "models/delivery/delivery_round_instance.h"
#include "models/delivery/delivery_round_instance_order.h"
#include "models/delivery/delivery_round_instance_order_transfer.h"
#include "models/delivery/delivery_round_instance_order_transfer_batch.h"
#include "models/delivery/delivery_round_instance_update.h"
#include "models/delivery/vehicle.h"
#include "models/json/json_fwd.h"
#include "sale_fixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::decodeOrdered;
using zavo::json::encode;

// Every reader falls back to its defaults for an empty object.
TEST(DeliveryRecords, EmptyObjectsReadAsDefaults)
{
    // The encoding is wrapped in a function because each row decodes a different type, and so that
    // it runs inside the loop under its own trace. Comparing the dumped text pins the key order
    // along with the defaults. Not all defaults are zero or null: actif, only_last_per_header and
    // show_transferred start as true, and _Take as -1.
    const struct
    {
        const char *name;
        std::function<std::string()> encoded;
        const char *expected;
    } cases[] = {
        {"round",
         [] { return encode(decode<zavo::DeliveryRound>(nlohmann::json::object())).dump(); },
         R"({"id":0,"code":"","name":"","complements":"","actif":true,"delivererId":null,)"
         R"("delivererName":null,"vehicleId":null,"vehicleName":null,"monday":false,)"
         R"("tuesday":false,"wednesday":false,"thursday":false,"friday":false,"saturday":false,)"
         R"("sunday":false})"},
        {"address",
         [] { return encode(decode<zavo::DeliveryRoundAddress>(nlohmann::json::object())).dump(); },
         R"({"addressId":0,"customerId":0,"customerCode":null,"customerName":null,)"
         R"("addressName":null,"address1":null,"zipcode":null,"city":null,)"
         R"("deliveryInstructions":null,"position":null})"},
        {"instance",
         [] { return encode(decode<zavo::DeliveryRoundInstance>(nlohmann::json::object())).dump(); },
         R"({"id":0,"deliveryRoundId":0,"deliveryRoundCode":null,"deliveryRoundName":null,)"
         R"("deliveryDate":"","delivererId":null,"delivererName":null,"vehicleId":null,)"
         R"("vehicleName":null,"status":"","startedAt":null,"completedAt":null,)"
         R"("ordersCount":0,"totalWeight":0.0,"totalPackages":0})"},
        {"order log",
         [] {
             return encode(decode<zavo::DeliveryRoundInstanceOrder>(nlohmann::json::object())).dump();
         },
         R"({"id":0,"instanceId":0,"headerId":0,"status":"","latitude":null,"longitude":null,)"
         R"("comment":null,"reason":null,"signatureRefused":false,"signerName":null,)"
         R"("header":null,"instanceDeliveryDate":null,"roundCode":null,"roundName":null,)"
         R"("delivererName":null,"totalPackages":0,"totalWeight":0.0,"refusedDetails":[]})"},
        {"filter",
         [] {
             return encode(decode<zavo::DeliveryRoundInstanceOrderFilter>(nlohmann::json::object()))
                 .dump();
         },
         R"({"_Page":0,"_Take":-1,"_SortBy":null,"instance_id":null,"delivery_date":null,)"
         R"("include_all_instance_orders":false,"only_last_per_header":true,)"
         R"("show_transferred":true})"},
        {"refused line",
         [] {
             return encode(decode<zavo::DeliveryRoundInstanceOrderDetail>(nlohmann::json::object()))
                 .dump();
         },
         R"({"id":0,"salDetail":null})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.encoded(), c.expected);
    }
}

TEST(DeliveryRecords, NumbersAreTruncatedAndRealsWidened)
{
    // Fractions are cut toward zero, so -2.7 gives -2 and not -3. A null actif falls back to its
    // default, true, and does not read as false.
    const auto round = decode<zavo::DeliveryRound>(
        nlohmann::json::parse(R"({"id": 3.9, "vehicleId": -2.7, "actif": null, "sunday": true})"));
    EXPECT_EQ(round.id, 3);
    EXPECT_EQ(round.vehicleId, -2);
    EXPECT_TRUE(round.actif);
    EXPECT_FALSE(round.delivererId);

    // The opposite direction: a count sent as 4.5 is cut to 4, while a weight sent as the integer
    // 12 is accepted as a real.
    const auto run = decode<zavo::DeliveryRoundInstance>(nlohmann::json::parse(
        R"({"ordersCount": 4.5, "totalWeight": 12, "status": "ON_HOLD",
            "startedAt": "2024-05-03T08:15:00"})"));
    EXPECT_EQ(run.ordersCount, 4);
    EXPECT_DOUBLE_EQ(run.totalWeight, 12.0);
    EXPECT_EQ(run.status, "ON_HOLD");
    ASSERT_TRUE(run.startedAt);
    // Text without a zone mark is local time. The day and hour are therefore those in the text,
    // whatever zone the machine is in, and encoding adds the milliseconds but no Z.
    EXPECT_FALSE(run.startedAt->isUtc());
    EXPECT_EQ(run.startedAt->day(), 3);
    EXPECT_EQ(run.startedAt->hour(), 8);
    EXPECT_EQ(encode(run)["startedAt"], "2024-05-03T08:15:00.000");

    // Leniency stops at the type: text is not read as a flag, nor a number as text. Such a field
    // fails the whole record and does not fall back to the default.
    EXPECT_THROW(decode<zavo::DeliveryRound>(nlohmann::json::parse(R"({"monday": "yes"})")),
                 DecodeError);
    EXPECT_THROW(decode<zavo::DeliveryRoundAddress>(nlohmann::json::parse(R"({"city": 75})")),
                 DecodeError);
}

TEST(DeliveryRecords, RoundRunsOnItsWeekdaysOnly)
{
    // Days count from 1 for Monday to 7 for Sunday, so Wednesday is 3. The loop starts at 0 and
    // ends at 8 to show that a number outside the week gives false.
    zavo::DeliveryRound round;
    round.sunday = true;
    round.wednesday = true;
    for (int day = 0; day <= 8; ++day)
        EXPECT_EQ(round.runsOn(day), day == 3 || day == 7) << day;
    EXPECT_FALSE(zavo::DeliveryRound{}.runsOn(1));
}

TEST(DeliveryRecords, BodiesWriteEveryKeyInOrder)
{
    // The values are matched to fields by position: code, name, complements, deliverer, vehicle,
    // then the weekdays from Monday. Moving a field in the struct would shift them, sometimes
    // without an error from the compiler, and this text would then differ.
    const zavo::DeliveryRoundCreate create{"R3", "", "", std::nullopt, 7, true};
    EXPECT_EQ(encode(create).dump(),
              R"({"code":"R3","name":"","complements":"","delivererId":null,"vehicleId":7,)"
              R"("monday":true,"tuesday":false,"wednesday":false,"thursday":false,)"
              R"("friday":false,"saturday":false,"sunday":false})");
    // An unset vehicle is written as null and the weekdays left alone as false, so the body
    // carries the full state and not just the changes.
    zavo::DeliveryRoundUpdate update{24, 4, std::nullopt, "Matin", "quai 2"};
    update.saturday = true;
    EXPECT_EQ(encode(update).dump(),
              R"({"roundId":24,"delivererId":4,"vehicleId":null,"name":"Matin",)"
              R"("complements":"quai 2","monday":false,"tuesday":false,"wednesday":false,)"
              R"("thursday":false,"friday":false,"saturday":true,"sunday":false})");
    EXPECT_EQ(encode(zavo::DeliveryRoundInstanceOrderTransfer{42, 7, "2025-03-06", {}}).dump(),
              R"({"headerId":42,"targetRoundId":7,"targetDate":"2025-03-06","transferReason":null})");
    // The ids stay in the order given, 3 before 1; they are not sorted. The empty braces leave the
    // reason unset, which is written as null.
    EXPECT_EQ(encode(zavo::DeliveryRoundInstanceOrderTransferBatch{{3, 1}, 7, "2025-03-06", {}}).dump(),
              R"({"headerIds":[3,1],"targetRoundId":7,"targetDate":"2025-03-06","transferReason":null})");
    EXPECT_EQ(encode(zavo::VehicleCreate{"VAN", "", "", std::nullopt}).dump(),
              R"({"code":"VAN","name":"","complements":"","registration":null})");
    EXPECT_EQ(encode(zavo::VehicleUpdate{5, "Van", "", false, "AB-123-CD"}).dump(),
              R"({"vehicleId":5,"name":"Van","complements":"","actif":false,"registration":"AB-123-CD"})");
}

TEST(DeliveryRecords, FilterCarriesOneOfRunOrDate)
{
    // Sets the date and leaves the run unset. Both keys are still written, the unused one as null,
    // which is why the object has all 8 keys.
    zavo::DeliveryRoundInstanceOrderFilter byDate;
    byDate.deliveryDate = "2025-03-05";
    byDate.showTransferred = false;
    const auto written = encode(byDate);
    EXPECT_EQ(written.size(), 8u);
    EXPECT_TRUE(written["instance_id"].is_null());
    EXPECT_EQ(written["delivery_date"], "2025-03-05");
    EXPECT_EQ(written["show_transferred"], false);
    // Reading the written form back must give an equal filter, so a key whose name differed
    // between writer and reader would show up here.
    EXPECT_EQ(decodeOrdered<zavo::DeliveryRoundInstanceOrderFilter>(written), byDate);

    // _SortBy is an object in the text and a list of entries in the filter, the member name giving
    // the field and its value the direction. 50.0 reads as the integer 50.
    const auto paged = decode<zavo::DeliveryRoundInstanceOrderFilter>(nlohmann::json::parse(
        R"({"_Page": 2, "_Take": 50.0, "_SortBy": {"status": "DESC"}, "instance_id": 9})"));
    EXPECT_EQ(paged.page, 2);
    EXPECT_EQ(paged.take, 50);
    ASSERT_EQ(paged.sortBy.size(), 1);
    EXPECT_EQ(paged.sortBy[0].direction, "DESC");
    EXPECT_EQ(paged.instanceId, 9);
    // A direction has to be text. A number there refuses the whole filter, although numbers
    // elsewhere are converted freely.
    EXPECT_THROW(decode<zavo::DeliveryRoundInstanceOrderFilter>(
                     nlohmann::json::parse(R"({"_SortBy": {"status": 1}})")),
                 DecodeError);
}

TEST(DeliveryRecords, OrderLogNestsTheSalesRecords)
{
    // Null means something different for the two fields: the header stays unset and is written as
    // null again, while the list becomes empty and is written as an empty array.
    const auto bare = decode<zavo::DeliveryRoundInstanceOrder>(
        nlohmann::json::parse(R"({"id": 8, "header": null, "refusedDetails": null})"));
    EXPECT_FALSE(bare.header);
    EXPECT_TRUE(bare.refusedDetails.isEmpty());
    EXPECT_TRUE(encode(bare)["header"].is_null());
    EXPECT_EQ(encode(bare)["refusedDetails"], nlohmann::json::array());

    // The first id is a real and the latitude an integer, so both number conversions are also
    // tried inside a nested record.
    nlohmann::json text = nlohmann::json::parse(
        R"({"id": 8, "status": "NOT_DELIVERED", "reason": "REFUSED",
        "latitude": 48, "refusedDetails": [{"id": 2.0}, {"id": 3}]})");
    // The header and the line come from the sales fixtures, because a nested record has to satisfy
    // its own reader. Just the first refused line gets one, which leaves the second to show that
    // salDetail may be absent.
    text["header"] = nlohmann::json::parse(zavo::test::sales::kMinimalHeaderText);
    text["refusedDetails"][0]["salDetail"] = nlohmann::json::parse(
        zavo::test::sales::kMinimalLineText);
    const auto log = decode<zavo::DeliveryRoundInstanceOrder>(text);
    ASSERT_TRUE(log.header);
    EXPECT_EQ(log.header->header, "CO-2026-0480");
    EXPECT_EQ(log.latitude, 48.0);
    ASSERT_EQ(log.refusedDetails.size(), 2);
    EXPECT_EQ(log.refusedDetails[0].id, 2);
    ASSERT_TRUE(log.refusedDetails[0].salDetail);
    EXPECT_EQ(log.refusedDetails[0].salDetail->productCode, "COMMENT");
    EXPECT_FALSE(log.refusedDetails[1].salDetail);
    // The conversion to plain nlohmann::json sorts the keys by name, so this round trip also shows
    // that reading does not depend on the order in which they were written.
    EXPECT_EQ(decode<zavo::DeliveryRoundInstanceOrder>(nlohmann::json(encode(log))), log);

    // A header that is present must be an object; text in its place is an error and is not treated
    // as unset.
    EXPECT_THROW(decode<zavo::DeliveryRoundInstanceOrder>(
                     nlohmann::json::parse(R"({"header": "BL1"})")),
                 DecodeError);
    // An error inside the nested header fails the whole log. An object with nothing but an id
    // lacks what the sales header requires, so leaving the header out is accepted while sending
    // half of one is not.
    EXPECT_THROW(decode<zavo::DeliveryRoundInstanceOrder>(
                     nlohmann::json::parse(R"({"header": {"id": 1}})")),
                 DecodeError);
}

TEST(DeliveryRecords, VehicleNeedsItsCodeAndFlag)
{
    // Unlike the records that read from an empty object, a vehicle has two fields without a
    // default. Missing and null are refused alike, and the number 1 does not count as true.
    const struct
    {
        const char *text;
        bool decodes;
    } cases[] = {
        {R"({"code": "VAN", "actif": true})", true},
        {R"({"actif": true})", false},
        {R"({"code": null, "actif": true})", false},
        {R"({"code": "VAN"})", false},
        {R"({"code": "VAN", "actif": null})", false},
        {R"({"code": "VAN", "actif": 1})", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        if (c.decodes)
            EXPECT_NO_THROW(decode<zavo::Vehicle>(nlohmann::json::parse(c.text)));
        else
            EXPECT_THROW(decode<zavo::Vehicle>(nlohmann::json::parse(c.text)), DecodeError);
    }
    // The remaining fields stay lenient: 2.6 is cut to 2 and a null name becomes empty text. An
    // absent registration remains unset, and so is written as null where the name is written as
    // "".
    const auto van = decode<zavo::Vehicle>(
        nlohmann::json::parse(R"({"id": 2.6, "code": "VAN", "actif": false, "name": null})"));
    EXPECT_EQ(van.id, 2);
    EXPECT_EQ(van.name, "");
    EXPECT_FALSE(van.registration);
    EXPECT_EQ(encode(van).dump(),
              R"({"id":2,"code":"VAN","name":"","complements":"","actif":false,"registration":null})");
}

TEST(DeliveryRecords, InstanceUpdateEqualityAndHash)
{
    // Built separately from equal values, so that equality and hash have to come from the fields.
    const zavo::DeliveryRoundInstanceUpdate a{5, 4, std::nullopt};
    const zavo::DeliveryRoundInstanceUpdate b{5, 4, std::nullopt};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    zavo::DeliveryRoundInstanceUpdate withVehicle = a;
    // An id of 0 is a value and not the same as unset. The difference must survive in equality, in
    // the hash and in the body, where 0 is written as 0 and unset as null.
    withVehicle.vehicleId = 0;
    EXPECT_NE(a, withVehicle);
    // Different values may in general share a hash, so this checks that the optional field enters
    // it at all, and that unset does not hash like 0.
    EXPECT_NE(qHash(a), qHash(withVehicle));
    EXPECT_EQ(encode(withVehicle).dump(), R"({"instanceId":5,"delivererId":4,"vehicleId":0})");
    EXPECT_EQ(zavo::toString(a),
              "DeliveryRoundInstanceUpdate(instanceId: 5, delivererId: 4, vehicleId: null)");
}

} // namespace
