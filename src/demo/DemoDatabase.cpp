#include "demo/DemoDatabase.h"

#include "demo/DemoBooks.h"
#include "schema/Schema.h"

namespace vkd::demo {

void writeDemoDatabase(db::Connection& connection) {
    schema::insertDemoRows(connection);
    postDemoBooks(connection);
}

}  // namespace vkd::demo
