/*
 * Adapts the row-producing checks to the form the tests call, which takes a whole CheckTable. Each
 * overload runs its check into a fresh CheckRows, appends those rows to the table and returns the
 * check's own pass flag. CheckMember and CheckHeader are written out by hand, and the macro stamps
 * the same body for the slenderness, compression and combined checks. The macro is undefined right
 * after use, so it does not reach files that include this header.
 */
#pragma once
// The checks appending to a whole check table, as the tests read their rows.
#include "design/designstate.h"
#include "design/messages.h"
#include "engine/checktable.h"
#include "engine/headercheck.h"
#include "engine/membercheck.h"

namespace plx {

// Overload resolution tells the two apart by the table parameter, so the inner call reaches the
// CheckRows version and not this one.
inline bool CheckMember(DesignState& s, CheckWorking& work, CheckTable& table, Messages& msg,
                        bool showRows) {
    CheckRows rows;
    const bool passed = CheckMember(s, work, rows, msg, showRows);
    // Rows are appended whether or not the check passed, so a failing check still leaves its rows
    // in the table.
    table.appendRows(rows);
    return passed;
}

#define PLX_TEST_ADAPTER(name)                                                             \
    inline bool name(DesignState& s, CheckWorking& work, CheckTable& table, Messages& msg, \
                     bool showRows) {                                                      \
        CheckRows rows;                                                                    \
        const bool passed = name(s, work, rows, msg, showRows);                            \
        table.appendRows(rows);                                                            \
        return passed;                                                                     \
    }
PLX_TEST_ADAPTER(CheckSlenderness)
PLX_TEST_ADAPTER(CheckCompression)
PLX_TEST_ADAPTER(CheckCombined)
#undef PLX_TEST_ADAPTER

inline bool CheckHeader(DesignState& s, CheckWorking& work, CheckTable& table, Messages& msg) {
    CheckRows rows;
    const bool passed = CheckHeader(s, work, rows, msg);
    table.appendRows(rows);
    return passed;
}

}  // namespace plx
