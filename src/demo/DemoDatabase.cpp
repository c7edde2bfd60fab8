#include "demo/DemoDatabase.h"

#include "demo/DemoBooks.h"
#include "platform/db/Query.h"
#include "schema/Schema.h"

namespace vkd::demo {

void writeDemoDatabase(db::Connection& connection) {
    schema::insertDemoRows(connection);
    postDemoBooks(connection);
    // The books are posted through the program's services, which audit what
    // they write; setting the demo up is no user's work, so its trail starts empty.
    db::Query clear(connection);
    clear.add(QStringLiteral("DELETE FROM AUDITORI"));
    clear.execute();
}

}  // namespace vkd::demo
