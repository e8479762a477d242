#pragma once

// The demo folder's archive: a year and a half of invoiced sales and received
// purchases up to the day the folder is made, kept as archived document
// lines that only the statistics read. The live sales, purchases, invoices,
// lots, stock and numbering know nothing of them, so the folder's documents
// stay as they are while every report has past figures to show.
#include "domains/statistics_sources.h"

namespace zavo::server::statistics {

inline constexpr const char *kArchiveLines = "StatArchiveLine";

// The archive's schema.
CollectionSchema archiveSchema();
// Writes the archive once, from a fixed sequence of values over the demo
// customers, suppliers and products, dated over the eighteen months that end
// on the day the folder is made; a folder that holds one keeps it.
void seedDemoArchive(ServerState &state);
// One archived line with its document, shaped as the live ones: the document
// (negative id, number, "F", delivery date, partner code and name) and the
// line (product code and label, lot, quantities, price and amount).
struct ArchivedLine
{
    json header;
    json line;
    long long partnerId = 0;
    long long productId = 0;
    std::string day;
};

std::vector<ArchivedLine> archivedLines(ServerState &state, Side side);
// The side's archived lines, appended to `sources` with their documents.
void addArchivedLines(ServerState &state, Side side, StatSources &sources);

} // namespace zavo::server::statistics
