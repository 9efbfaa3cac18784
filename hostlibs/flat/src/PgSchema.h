// The tables of the family store on a PostgreSQL server: the same as family.db's, with the
// version of each variable in client_vars itself, the users of security.db beside them, and
// zqw_schema_version saying which layout the tables have so that a later one can migrate them.
//   zqw_schema_version(version)                      one row
//   client_vars(family_id, selector, client_id, name, value bytea, version)
//   audit_events(id, family_id, client_id, event_code, plan_char, audit_value, text, recorded_at)
//   users(code, name, rights, salt bytea, pw_hash bytea)               (layout 2)
//   security_header(id = 1, master_salt bytea, master_digest bytea)    (layout 2)
#pragma once

#include "PgConnection.h"
#include "StoreResult.h"

namespace zqwflat {

inline constexpr int kServerSchemaVersion = 2;

// Creates what is missing (and brings layout 1 up to date), in one transaction, waiting for
// another workstation doing the same; refuses tables of a later layout than this program knows.
StoreResult CreateServerSchema(PgConnection& connection);
// Checks, changing nothing, that the server holds a family store of this program's layout; a
// server without one, or with an earlier one, is told to be set up with `zqwrev init --store URI`.
StoreResult CheckServerSchema(PgConnection& connection);

}  // namespace zqwflat
