#pragma once
// The result of every table operation. Callers treat 0 as success and 1 as the end of the rows;
// every other value is a failure whose driver details were already handed to the connection's
// error reporter when it happened. The values are fixed (3 and 6 are never produced).

enum DBERR : int {
    DBERR_SUCCESS = 0,       // success; for a fetch: a row was read into the row buffer
    DBERR_NO_MORE_ROWS = 1,  // the fetch has ended (its statement is released) or none was open
    DBERR_QUERY_FAILED = 2,  // a SELECT that starts a fetch, or a statement of a blob column
    DBERR_UPDATE_FAILED = 4, // a statement that changes data or schema
    DBERR_NO_MEMORY = 5,     // no buffer or no object could be had
    DBERR_RELEASE_FAILED = 7, // releasing the open fetch statement failed
    DBERR_BUSY = 8           // the table object already has an open statement (a fetch)
};
