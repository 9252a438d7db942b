#pragma once
// The developer console's runner script commands:
//   console "<path>"           runs the menu action at that path ("1.Level/Skip Level")
//   console-set <name> <value> sets a console variable ("Level", "Color Hex", "PrefJson")
// Both need the console enabled for the device; otherwise the line fails, naming why.
void RegisterConsoleScriptCommands();
