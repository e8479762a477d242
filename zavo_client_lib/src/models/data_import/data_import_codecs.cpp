/*
 * Gives the import and remote volume records their field lists and JSON codecs, and holds two
 * small functions that go with them. A remote volume or import task comes in three shapes: the
 * full record, a create form without an id and an update form with one. RemoteVolumeUpdate::of
 * turns an edited full record into the update form, and the codec of that form then governs how it
 * is written as JSON. The descriptions stand inside namespace zavo and the codecs follow at global
 * scope, where options such as Default, Truncate and Hidden are attached to single fields.
 */
#include "models/data_import/import_task.h"
#include "models/data_import/import_validation_result.h"
#include "models/data_import/remote_volume.h"
#include "models/json/codec.h"

namespace zavo {
// Each list must follow its struct: a field left out still compiles but stays invisible to code
// that walks the description. ImportTask lists both the ids and the records they point to, such as
// customerId and customer, whereas its create and update forms list the ids alone, so a changed
// link travels as an id.
BOOST_DESCRIBE_STRUCT(ImportError, (), (sheet, row, entityCode, field, errorCode, message))
BOOST_DESCRIBE_STRUCT(ImportValidationResult,
                      (),
                      (isValid, committed, errors, wouldCreate, wouldUpdate, valueListItemsCreated))

BOOST_DESCRIBE_STRUCT(
    RemoteVolume,
    (),
    (id, code, name, complements, actif, protocol, host, port, username, password, path))
BOOST_DESCRIBE_STRUCT(
    RemoteVolumeCreate,
    (),
    (code, name, complements, actif, protocol, host, port, username, password, path))
BOOST_DESCRIBE_STRUCT(
    RemoteVolumeUpdate,
    (),
    (id, code, name, complements, actif, protocol, host, port, username, password, path))
BOOST_DESCRIBE_STRUCT(RemoteVolumeFilters,
                      (),
                      (page, take, code, name, actif, protocol, host, sortBy))
BOOST_DESCRIBE_STRUCT(
    RemoteVolumeItem,
    (),
    (name, fullPath, type, size, lastModified, created, permissions, owner, group, isHidden))

BOOST_DESCRIBE_STRUCT(ImportTask,
                      (),
                      (id,
                       createDate,
                       createUser,
                       lastRun,
                       remoteVolumeId,
                       customerId,
                       supplierId,
                       segmentId,
                       filepath,
                       filePattern,
                       fileFormat,
                       searchBySupplierReference,
                       remoteVolume,
                       customer,
                       supplier,
                       segment))
BOOST_DESCRIBE_STRUCT(ImportTaskCreate,
                      (),
                      (remoteVolumeId,
                       customerId,
                       supplierId,
                       segmentId,
                       filepath,
                       filePattern,
                       fileFormat,
                       searchBySupplierReference))
BOOST_DESCRIBE_STRUCT(ImportTaskUpdate,
                      (),
                      (id,
                       remoteVolumeId,
                       customerId,
                       supplierId,
                       segmentId,
                       filepath,
                       filePattern,
                       fileFormat,
                       searchBySupplierReference))
BOOST_DESCRIBE_STRUCT(ImportTaskFilters,
                      (),
                      (search, remoteVolumeId, fileformat, createDateFrom, createDateTo))
BOOST_DESCRIBE_STRUCT(ImportTaskFile, (), (fileName, success, error))
BOOST_DESCRIBE_STRUCT(ImportTaskExecutionResult,
                      (),
                      (taskId, executionDate, filesProcessed, processedFiles))

RemoteVolumeUpdate RemoteVolumeUpdate::of(const RemoteVolume &edited, const QString &typedPassword)
{
    // Copies ten fields by hand and leaves edited.password unread, so a stored password never
    // slips into the update. A field added to both records must also be added here, or the update
    // keeps its default and the user's change is lost.
    RemoteVolumeUpdate update;
    update.id = edited.id;
    update.code = edited.code;
    update.name = edited.name;
    update.complements = edited.complements;
    update.actif = edited.actif;
    update.protocol = edited.protocol;
    update.host = edited.host;
    update.port = edited.port;
    update.username = edited.username;
    // An empty or null string means nothing was typed, and update.password then keeps its initial
    // value. A single space is not empty and is taken as a password, since no trimming is done.
    if (!typedPassword.isEmpty())
        update.password = typedPassword;
    update.path = edited.path;
    return update;
}

// Tests for file alone, so whatever else the value holds comes out as
// "RemoteVolumeItemType.directory"; an enumerator added later would need its own branch.
QString toString(RemoteVolumeItemType value)
{
    // The parentheses are needed because + binds tighter than == and ?:, so without them the
    // prefix would be joined to value before the comparison.
    return QStringLiteral("RemoteVolumeItemType.")
           + (value == RemoteVolumeItemType::file ? QStringLiteral("file")
                                                  : QStringLiteral("directory"));
}
} // namespace zavo

// Options add up on a field: RemoteVolumeItem::size gets Truncate from one on() and Default from
// another, while ImportTask::id gets both at once through the | form. The key() entries replace
// the name taken from the description, so page goes under "_Page", while code or host in the same
// filter keep the usual naming. Password is marked Hidden in all three records that have one; a
// new record with a password needs the same mark to be handled alike.
ZAVO_JSON_CODEC(zavo::ImportError,
                on(Default, &ImportError::sheet, &ImportError::errorCode, &ImportError::message),
                on(Truncate, &ImportError::row))
ZAVO_JSON_CODEC(zavo::ImportValidationResult,
                all(Default),
                on(Truncate,
                   &ImportValidationResult::wouldCreate,
                   &ImportValidationResult::wouldUpdate,
                   &ImportValidationResult::valueListItemsCreated))

ZAVO_JSON_CODEC(zavo::RemoteVolume,
                on(Truncate, &RemoteVolume::id, &RemoteVolume::port),
                on(Default, &RemoteVolume::actif),
                on(Hidden, &RemoteVolume::password))
ZAVO_JSON_CODEC(zavo::RemoteVolumeCreate,
                on(Truncate, &RemoteVolumeCreate::port),
                on(Hidden, &RemoteVolumeCreate::password))
ZAVO_JSON_CODEC(zavo::RemoteVolumeUpdate,
                on(Truncate, &RemoteVolumeUpdate::id, &RemoteVolumeUpdate::port),
                on(Hidden, &RemoteVolumeUpdate::password))
ZAVO_JSON_CODEC(zavo::RemoteVolumeFilters,
                on(key("_Page"), &RemoteVolumeFilters::page),
                on(key("_Take"), &RemoteVolumeFilters::take),
                on(key("_SortBy"), &RemoteVolumeFilters::sortBy))
ZAVO_JSON_CODEC(zavo::RemoteVolumeItem,
                on(Truncate, &RemoteVolumeItem::type, &RemoteVolumeItem::size),
                on(Default, &RemoteVolumeItem::size, &RemoteVolumeItem::isHidden))

ZAVO_JSON_CODEC(zavo::ImportTask,
                on(Default | Truncate, &ImportTask::id),
                on(Truncate,
                   &ImportTask::createUser,
                   &ImportTask::remoteVolumeId,
                   &ImportTask::customerId,
                   &ImportTask::supplierId,
                   &ImportTask::segmentId))
ZAVO_JSON_CODEC(zavo::ImportTaskCreate)
ZAVO_JSON_CODEC(zavo::ImportTaskUpdate)
ZAVO_JSON_CODEC(zavo::ImportTaskFilters)
ZAVO_JSON_CODEC(zavo::ImportTaskFile,
                on(Default, &ImportTaskFile::fileName, &ImportTaskFile::success))
ZAVO_JSON_CODEC(zavo::ImportTaskExecutionResult,
                on(Truncate,
                   &ImportTaskExecutionResult::taskId,
                   &ImportTaskExecutionResult::filesProcessed),
                on(Default, &ImportTaskExecutionResult::processedFiles))
