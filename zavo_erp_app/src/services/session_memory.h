#pragma once

class QObject;

namespace zavo {

// What the signed-in pages left in memory once the session has ended: the
// pictures they painted (the cards' shadows kept in QPixmapCache, one for each
// card size, up to its limit of about ten megabytes, for pages that are gone),
// the texts they shaped (the session's names and figures among them), the
// style sheet's rules for widgets that are gone and the allocator's free
// pages. Left in place, every sign-out kept the last pages' pictures and texts
// and left the room they freed between live blocks: the resident set grew with
// every session.
class SessionMemory
{
public:
    // From now on, each end of session releases it (`context` bounds the watch).
    static void releaseAtSignOut(QObject *context);
    // Drops the kept pictures, texts and rules and hands the free pages back
    // to the system.
    static void release();
};

} // namespace zavo
