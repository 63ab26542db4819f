// The tables of the server's state.
#pragma once

namespace localserver {

class Store;

// Creates whatever tables are missing; an existing state file is kept, and what an older one holds in a form
// since replaced is moved into the new one.
void createSchema(Store& db);

}  // namespace localserver
