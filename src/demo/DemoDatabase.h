#pragma once

namespace vkd::db {
class Connection;
}

namespace vkd::demo {

// The demo database on a fresh schema: the registries, documents and
// sibling rows of vkd::schema::insertDemoRows, then the demo's books
// (month states, month rows, movements, transfers, settlements, cheques, a
// bordereau) written by the program's own services, company by company, as
// users logged into each would write them (DemoBooks.h). Dates follow
// vkd::now(): the current month and the one before.
void writeDemoDatabase(db::Connection& connection);

}  // namespace vkd::demo
