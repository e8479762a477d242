#pragma once

#include "envelope.h"

#include <string>

namespace zavo::server {

struct ServerState;

// The demo is written as if the folder were made on the reference day. A
// folder made on another day gets every date of the demo moved by the days
// between the two, so that its documents lie as far before or after its own
// day as they lie from the reference day in the files; a folder made on the
// reference day holds the dates exactly as written.
class DemoCalendar
{
public:
    static constexpr const char *kReferenceDay = "2026-12-23";

    // The calendar of a folder made on `folderDay`, a local "YYYY-MM-DD";
    // the reference day's when that is not a day.
    explicit DemoCalendar(const std::string &folderDay);

    const std::string &folderDay() const { return folderDay_; }
    long long days() const { return days_; }
    int months() const { return months_; }

    // `text` moved when it is a demo date, else as it stands:
    //  - a date or a date-time without zone ("2026-12-18", "2026-12-18T08:00:00.000")
    //    moves on the calendar, its time kept;
    //  - an instant with "Z" keeps its local time of day, so that a morning
    //    delivery stays one across a change of summer time;
    //  - an instant with a numeric offset keeps its time and offset;
    //  - a month ("2026-11") moves by the months between the two days' months.
    // Dates far from the reference day (laws in force for years, open ends
    // such as "2099-12-31", birth dates) are not demo events and stay.
    std::string moved(const std::string &text) const;

    // Moves every date text inside `value`, at any depth.
    void moveDates(json &value) const;

private:
    std::string folderDay_;
    long long days_ = 0;
    int months_ = 0;
};

// The calendar of the folder `state` seeds: made on the day the options
// name, else on the local day of the server's clock.
DemoCalendar demoCalendarOf(const ServerState &state);

} // namespace zavo::server
