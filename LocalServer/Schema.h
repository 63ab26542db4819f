// The tables of the server's state.
#pragma once

namespace localserver {

class Store;

// Creates whatever tables are missing; an existing state file is kept as it is.
void createSchema(Store& db);

}  // namespace localserver
