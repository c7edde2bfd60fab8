#pragma once

// The revenue forms, each under the instance name the menu opens.
void registerRevenueForms();
