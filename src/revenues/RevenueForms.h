#pragma once

// The revenue forms, each under the instance name the menu opens: the
// revenue entry and integration forms and the daily movement summary
// ("T_Vodrik", created per use). Called once at start-up, and by tests.
void registerRevenueForms();
